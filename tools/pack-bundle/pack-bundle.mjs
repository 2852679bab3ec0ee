#!/usr/bin/env node
// Packs a built page folder (web/dist) into the Brotli table that the desktop program embeds and the
// web service serves: "TWBUNDLE", u32 count, then per file u32 key length, key ("/index.html"),
// u32 plain size, u32 stored size, Brotli bytes. All numbers little-endian.
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, relative, sep } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { pathToFileURL } from 'node:url';

function filesUnder(folder) {
  return readdirSync(folder, { withFileTypes: true, recursive: true })
    .filter((entry) => entry.isFile())
    .map((entry) => join(entry.parentPath ?? entry.path, entry.name))
    .sort();
}

function u32(value) {
  const bytes = Buffer.alloc(4);
  bytes.writeUInt32LE(value);
  return bytes;
}

export function packBundle(folder) {
  const parts = [Buffer.from('TWBUNDLE')];
  const files = filesUnder(folder);
  parts.push(u32(files.length));
  for (const file of files) {
    const key = Buffer.from('/' + relative(folder, file).split(sep).join('/'));
    const plain = readFileSync(file);
    const stored = brotliCompressSync(plain, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: plain.length },
    });
    parts.push(u32(key.length), key, u32(plain.length), u32(stored.length), stored);
  }
  return Buffer.concat(parts);
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, output] = process.argv.slice(2);
  if (!folder || !output) {
    console.error('usage: pack-bundle.mjs <built page folder> <output file>');
    process.exit(2);
  }
  const packed = packBundle(folder);
  writeFileSync(output, packed);
  console.log(`packed ${folder} into ${output} (${packed.length} bytes)`);
}
