// Protected storage for the user's API key in a browser: the key text is encrypted (AES-GCM) with
// a non-extractable Web Crypto key that lives only in IndexedDB, and only the ciphertext is kept
// in device storage. Script on the page can still use the key to decrypt, but it can never be
// exported or read out of a storage dump.
import { readText, removeKey, storageKeys, writeText } from '../storage';

const dbName = 'pelora-secrets';
const storeName = 'keys';
const wrappingKeyId = 'anthropic-key-wrap';

// Where the browser refuses IndexedDB or Web Crypto (private windows), a saved key lives only as
// long as the page, so the user's own save still works for this visit.
let pageOnlyKey: string | undefined;

function openDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(dbName, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(storeName);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB open failed'));
  });
}

function inStore<T>(db: IDBDatabase, mode: IDBTransactionMode, act: (store: IDBObjectStore) => IDBRequest): Promise<T> {
  return new Promise((resolve, reject) => {
    const transaction = db.transaction(storeName, mode);
    const request = act(transaction.objectStore(storeName));
    transaction.oncomplete = () => resolve(request.result as T);
    transaction.onerror = () => reject(transaction.error ?? new Error('IndexedDB request failed'));
    transaction.onabort = () => reject(transaction.error ?? new Error('IndexedDB request aborted'));
  });
}

async function wrappingKey(create: boolean): Promise<CryptoKey | undefined> {
  const db = await openDb();
  try {
    const existing = await inStore<CryptoKey | undefined>(db, 'readonly', (store) => store.get(wrappingKeyId));
    if (existing || !create) return existing;
    const key = await crypto.subtle.generateKey({ name: 'AES-GCM', length: 256 }, false, ['encrypt', 'decrypt']);
    await inStore(db, 'readwrite', (store) => store.put(key, wrappingKeyId));
    return key;
  } finally {
    db.close();
  }
}

function toBase64(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array<ArrayBuffer> {
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export async function saveSecretKey(secret: string): Promise<boolean> {
  let saved = false;
  try {
    const key = await wrappingKey(true);
    if (key) {
      const iv = crypto.getRandomValues(new Uint8Array(12));
      const sealed = new Uint8Array(
        await crypto.subtle.encrypt({ name: 'AES-GCM', iv }, key, new TextEncoder().encode(secret)),
      );
      saved = writeText(storageKeys.anthropicKey, `v1.${toBase64(iv)}.${toBase64(sealed)}`);
    }
  } catch {
    saved = false;
  }
  pageOnlyKey = saved ? undefined : secret;
  return saved;
}

// The stored key text; undefined when none is stored or it cannot be decrypted any more.
export async function readSecretKey(): Promise<string | undefined> {
  if (pageOnlyKey !== undefined) return pageOnlyKey;
  const stored = readText(storageKeys.anthropicKey);
  if (!stored) return undefined;
  try {
    const [version, iv, sealed] = stored.split('.');
    if (version !== 'v1' || !iv || !sealed) return undefined;
    const key = await wrappingKey(false);
    if (!key) return undefined;
    const plain = await crypto.subtle.decrypt({ name: 'AES-GCM', iv: fromBase64(iv) }, key, fromBase64(sealed));
    return new TextDecoder().decode(plain);
  } catch {
    return undefined;
  }
}

export function forgetSecretKey(): void {
  pageOnlyKey = undefined;
  removeKey(storageKeys.anthropicKey);
}
