import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync } from 'node:zlib';
import { packBundle } from './pack-bundle.mjs';

function unpack(packed) {
  assert.equal(packed.subarray(0, 8).toString(), 'TWBUNDLE');
  const count = packed.readUInt32LE(8);
  const files = new Map();
  let at = 12;
  for (let i = 0; i < count; i++) {
    const keyLength = packed.readUInt32LE(at);
    const key = packed.subarray(at + 4, at + 4 + keyLength).toString();
    at += 4 + keyLength;
    const plainSize = packed.readUInt32LE(at);
    const storedSize = packed.readUInt32LE(at + 4);
    const plain = brotliDecompressSync(packed.subarray(at + 8, at + 8 + storedSize));
    assert.equal(plain.length, plainSize, key);
    files.set(key, plain.toString());
    at += 8 + storedSize;
  }
  assert.equal(at, packed.length);
  return files;
}

test('packs every file under the folder with a key from its path', () => {
  const folder = mkdtempSync(join(tmpdir(), 'bundle-'));
  mkdirSync(join(folder, 'fonts'));
  writeFileSync(join(folder, 'index.html'), '<!doctype html><p>today</p>');
  writeFileSync(join(folder, 'fonts', 'a.woff2'), 'font bytes');
  writeFileSync(join(folder, 'empty.txt'), '');
  const files = unpack(packBundle(folder));
  assert.deepEqual([...files.keys()], ['/empty.txt', '/fonts/a.woff2', '/index.html']);
  assert.equal(files.get('/index.html'), '<!doctype html><p>today</p>');
  assert.equal(files.get('/empty.txt'), '');
});
