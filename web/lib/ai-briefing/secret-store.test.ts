import 'fake-indexeddb/auto';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from '../test-support';
import { forgetSecretKey, readSecretKey, saveSecretKey } from './secret-store';

describe('protected key storage', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it('stores only ciphertext and reads the key back', async () => {
    expect(await saveSecretKey('sk-ant-synthetic-123')).toBe(true);
    const stored = localStorage.getItem('pelora.anthropicKey') ?? '';
    expect(stored).not.toContain('sk-ant');
    expect(stored.startsWith('v1.')).toBe(true);
    expect(await readSecretKey()).toBe('sk-ant-synthetic-123');
    forgetSecretKey();
    expect(await readSecretKey()).toBeUndefined();
  });

  it('treats tampered or foreign values as no key', async () => {
    await saveSecretKey('sk-ant-synthetic-123');
    const [version, iv, sealed] = (localStorage.getItem('pelora.anthropicKey') ?? '').split('.');
    localStorage.setItem('pelora.anthropicKey', `${version}.${iv}.${sealed!.slice(0, -4)}AAAA`);
    expect(await readSecretKey()).toBeUndefined();
    localStorage.setItem('pelora.anthropicKey', 'sk-ant-plain-text');
    expect(await readSecretKey()).toBeUndefined();
  });
});

describe('protected key storage without IndexedDB', () => {
  it('keeps a saved key for the page only and stores nothing', async () => {
    vi.stubGlobal('localStorage', new MemoryStorage());
    vi.stubGlobal('indexedDB', undefined);
    expect(await saveSecretKey('sk-ant-synthetic-456')).toBe(false);
    expect(localStorage.getItem('pelora.anthropicKey')).toBeNull();
    expect(await readSecretKey()).toBe('sk-ant-synthetic-456');
    forgetSecretKey();
    expect(await readSecretKey()).toBeUndefined();
    vi.unstubAllGlobals();
  });
});
