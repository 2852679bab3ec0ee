import { useEffect, useState } from 'preact/hooks';
import { fetchRead, loadFailedText, retryDelayMs, type ReadParams } from '../lib/engine';

// A read loaded once for its parameters (a town change loads it anew), for parts of a screen
// that do not move with the minute; a failure is logged and tried again after 8 s.
export function useOnceRead<T>(name: string, params: ReadParams): T | undefined {
  const key = JSON.stringify([name, params]);
  const [state, setState] = useState<{ key: string; data?: T }>({ key });
  useEffect(() => {
    const abort = new AbortController();
    let retry: ReturnType<typeof setTimeout> | undefined;
    const load = () => {
      fetchRead<T>(name, params, abort.signal).then(
        (data) => setState({ key, data }),
        (error: unknown) => {
          if (abort.signal.aborted) return;
          console.error(loadFailedText, error);
          retry = setTimeout(load, retryDelayMs);
        },
      );
    };
    load();
    return () => {
      abort.abort();
      if (retry !== undefined) clearTimeout(retry);
    };
  }, [key]);
  return state.key === key ? state.data : undefined;
}
