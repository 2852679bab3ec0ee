import { useEffect, useRef, useState } from 'preact/hooks';
import type { Town, TownCatalogue } from '../lib/town';
import { groupByCoast, searchTowns } from './town-search';
import './ui.css';

export const noMatchText = 'No towns match';

// Arrow keys walk the options; Home and End jump to the ends. Null for any other key.
export function nextOptionIndex(key: string, index: number, count: number): number | null {
  if (count === 0) return null;
  if (key === 'ArrowDown') return Math.min(index + 1, count - 1);
  if (key === 'ArrowUp') return Math.max(index - 1, 0);
  if (key === 'Home') return 0;
  if (key === 'End') return count - 1;
  return null;
}

// The town bar: the current town's name, and a search box listing towns to pick from, ranked while
// text is typed and grouped by coast when the box is empty. After a pick or Escape the keyboard is
// back on the "Change" button (`focusOnMount` carries that over the reload a pick starts).
export function TownPicker({
  townName,
  onPick,
  focusOnMount = false,
}: {
  townName: string;
  onPick: (town: Town) => void;
  focusOnMount?: boolean;
}) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const [result, setResult] = useState<TownCatalogue | null>(null);
  const input = useRef<HTMLInputElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (focusOnMount) button.current?.focus();
  }, []);

  useEffect(() => {
    if (!open) return;
    const abort = new AbortController();
    searchTowns(query, abort.signal)
      .then(setResult)
      .catch(() => {
        // A failed search leaves the last list; an aborted one was superseded by newer text.
      });
    return () => abort.abort();
  }, [open, query]);

  useEffect(() => {
    if (open) input.current?.focus();
  }, [open]);

  const close = () => {
    setOpen(false);
    setQuery('');
    button.current?.focus();
  };

  const pick = (town: Town) => {
    close();
    onPick(town);
  };

  const options = () => Array.from(list.current?.querySelectorAll<HTMLElement>('.town-option') ?? []);

  const onListKey = (e: KeyboardEvent) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      close();
      return;
    }
    const all = options();
    const at = all.indexOf(document.activeElement as HTMLElement);
    const next = nextOptionIndex(e.key, at, all.length);
    if (next === null) return;
    e.preventDefault();
    if (e.key === 'ArrowUp' && at === 0) input.current?.focus();
    else all[next]?.focus();
  };

  const onSearchKey = (e: KeyboardEvent) => {
    if (e.key === 'Escape') {
      e.preventDefault();
      close();
    } else if (e.key === 'ArrowDown') {
      e.preventDefault();
      options()[0]?.focus();
    }
  };

  const typed = query.trim() !== '';
  return (
    <div class="townbar">
      <button
        ref={button}
        type="button"
        class="town-current"
        aria-expanded={open}
        aria-controls="town-list"
        onClick={() => (open ? close() : setOpen(true))}
      >
        <span class="town-pin" aria-hidden="true">◎</span>
        <span class="town-name">{townName}</span>
        <span class="town-change">{open ? 'Close' : 'Change'}</span>
      </button>
      {open && (
        <div class="town-panel">
          <input
            ref={input}
            type="search"
            class="town-search"
            placeholder="Town or county"
            aria-label="Search towns"
            aria-controls="town-list"
            value={query}
            onInput={(e) => setQuery((e.currentTarget as HTMLInputElement).value)}
            onKeyDown={onSearchKey}
          />
          {result && typed && result.towns.length === 0 && (
            <p class="town-empty" role="status">
              {noMatchText}
            </p>
          )}
          <div id="town-list" ref={list} class="town-list" role="listbox" aria-label="Towns" onKeyDown={onListKey}>
            {result &&
              (typed
                ? result.towns.map((t) => <TownOption key={t.slug} town={t} onPick={pick} />)
                : groupByCoast(result).map((group) => (
                    <div key={group.label} class="town-group" role="group" aria-label={group.label}>
                      <div class="town-group-label" aria-hidden="true">
                        {group.label}
                      </div>
                      {group.towns.map((t) => (
                        <TownOption key={t.slug} town={t} onPick={pick} />
                      ))}
                    </div>
                  )))}
          </div>
        </div>
      )}
    </div>
  );
}

function TownOption({ town, onPick }: { town: Town; onPick: (town: Town) => void }) {
  return (
    <button type="button" role="option" aria-selected={false} class="town-option" onClick={() => onPick(town)}>
      <span>{town.name}</span>
      <span class="town-county">{town.county}</span>
    </button>
  );
}
