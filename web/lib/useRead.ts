import { useEffect, useState } from 'preact/hooks';
import { fetchRead, startReadLoader, type ReadParams } from './engine';

export interface ReadState<T> {
  data: T | undefined;
  // The last load failed; `data` (when present) is the last good read.
  failed: boolean;
  // Wall-clock time of the last delivered read, so minute reloads can move clocks.
  loadedAt: number;
}

// One engine read for a screen. A change of parameters (a new town) drops the old read, so the
// screen shows its loading state again; minute reloads and retries keep the old read on screen.
export function useRead<T>(name: string, params: ReadParams, enabled = true): ReadState<T> {
  const key = JSON.stringify([name, params]);
  const [state, setState] = useState<ReadState<T> & { key: string }>({
    data: undefined,
    failed: false,
    loadedAt: 0,
    key,
  });

  useEffect(() => {
    setState({ data: undefined, failed: false, loadedAt: 0, key });
    if (!enabled) return undefined;
    return startReadLoader<T>({
      load: (signal) => fetchRead<T>(name, params, signal),
      onData: (data) => setState({ data, failed: false, loadedAt: Date.now(), key }),
      onFailure: () => setState((previous) => ({ ...previous, failed: true })),
    });
  }, [key, enabled]);

  // Until the effect has run for a new key, never show the previous town's read.
  if (state.key !== key) return { data: undefined, failed: false, loadedAt: 0 };
  return { data: state.data, failed: state.failed, loadedAt: state.loadedAt };
}
