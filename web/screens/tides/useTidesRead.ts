import { useEffect, useState } from 'preact/hooks';
import { fetchRead, startReadLoader } from '../../lib/engine';
import type { TidesRead } from './read-types';

// The tides read for a town and a date. A new town drops the old read (the loading line shows
// again); a new date keeps the last read on screen until the chosen day arrives.
export function useTidesRead(town: string, date: string | null): TidesRead | undefined {
  const [state, setState] = useState<{ town: string; read?: TidesRead }>({ town });
  useEffect(() => {
    setState((previous) => (previous.town === town ? previous : { town }));
    return startReadLoader<TidesRead>({
      load: (signal) => fetchRead<TidesRead>('tides', { town, date }, signal),
      onData: (read) => setState({ town, read }),
    });
  }, [town, date]);
  return state.town === town ? state.read : undefined;
}
