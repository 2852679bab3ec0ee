// Whether a read was answered, in whole or in part, from the program's built-in sample documents.
// Reads carry a top-level `sample` flag; older reads only mark their conditions snapshot.
export const SAMPLE_NOTE = 'Offline: showing sample conditions';

export function isSampleRead(read: unknown): boolean {
  if (!read || typeof read !== 'object') return false;
  const r = read as { sample?: unknown; conditions?: { sample?: unknown } };
  return r.sample === true || r.conditions?.sample === true;
}
