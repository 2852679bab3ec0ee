// Device storage ("pelora.*" keys). Every access tolerates a missing or refusing store: a value
// that cannot be read counts as absent and a write that fails is dropped.
export const storageKeys = {
  town: 'pelora.town',
  alerts: 'pelora.alerts',
  alertsLast: 'pelora.alerts.last',
  pushCenter: 'pelora.push.center',
  aiBriefing: 'pelora.aiBriefing',
  anthropicKey: 'pelora.anthropicKey',
  licenses: 'pelora.licenses',
  license: 'pelora.license',
} as const;

function store(): Storage | undefined {
  try {
    return typeof localStorage === 'undefined' ? undefined : localStorage;
  } catch {
    return undefined;
  }
}

export function readText(key: string): string | null {
  try {
    return store()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeText(key: string, value: string): boolean {
  try {
    const target = store();
    if (!target) return false;
    target.setItem(key, value);
    return true;
  } catch {
    return false;
  }
}

export function removeKey(key: string): void {
  try {
    store()?.removeItem(key);
  } catch {
    // nothing to do
  }
}

export function hasKey(key: string): boolean {
  return readText(key) !== null;
}

// Parsed JSON, or undefined when the entry is missing or broken.
export function readJson(key: string): unknown {
  const text = readText(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text) as unknown;
  } catch {
    return undefined;
  }
}

export function writeJson(key: string, value: unknown): boolean {
  return writeText(key, JSON.stringify(value));
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}
