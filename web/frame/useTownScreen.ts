// The screen's town: the choice (pinned, stored or nearest), its catalogue record and its zone.
import { useEffect, useState } from 'preact/hooks';
import { loadTownCatalogue, townBySlug, useTownChoice, type Town, type TownChoice } from '../lib/town';
import { townZone } from './format';

export function useTowns(): Town[] {
  const [towns, setTowns] = useState<Town[]>([]);
  useEffect(() => {
    loadTownCatalogue()
      .then((catalogue) => setTowns(catalogue.towns))
      .catch(() => {
        // Names fall back to the slug; times to the default zone.
      });
  }, []);
  return towns;
}

export interface TownScreen {
  choice: TownChoice;
  town: Town | undefined;
  zone: string;
  name: string;
}

export function useTownScreen(): TownScreen {
  const choice = useTownChoice();
  const town = townBySlug(useTowns(), choice.slug);
  return { choice, town, zone: townZone(town), name: town?.name ?? choice.slug };
}
