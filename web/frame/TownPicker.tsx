import { useEffect, useRef, useState } from 'preact/hooks';
import type { Town, TownCatalogue } from '../lib/town';
import { groupByCoast, searchTowns } from './town-search';
import './ui.css';

// The town bar: the current town's name, and a search box listing towns to pick from, ranked while
// text is typed and grouped by coast when the box is empty.
export function TownPicker({ townName, onPick }: { townName: string; onPick: (town: Town) => void }) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState('');
  const [result, setResult] = useState<TownCatalogue | null>(null);
  const input = useRef<HTMLInputElement>(null);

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

  const pick = (town: Town) => {
    setOpen(false);
    setQuery('');
    onPick(town);
  };

  return (
    <div class="townbar">
      <button
        type="button"
        class="town-current"
        aria-expanded={open}
        aria-controls="town-list"
        onClick={() => setOpen(!open)}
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
            value={query}
            onInput={(e) => setQuery((e.currentTarget as HTMLInputElement).value)}
            onKeyDown={(e) => {
              if (e.key === 'Escape') setOpen(false);
            }}
          />
          <div id="town-list" class="town-list" role="listbox" aria-label="Towns">
            {result &&
              (query.trim()
                ? result.towns.map((t) => <TownOption key={t.slug} town={t} onPick={pick} />)
                : groupByCoast(result).map((group) => (
                    <div key={group.label} class="town-group">
                      <div class="town-group-label">{group.label}</div>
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
