// The head of a look-ahead screen: the top bar with the town's clock, the screen's title, the
// town picker and one line on what the screen reads.
import { pageNow } from '../lib/engine';
import { TopBar } from './TopBar';
import { TownPicker } from './TownPicker';
import type { TownScreen } from './useTownScreen';
import './ui.css';

export function ScreenHead({ title, intro, screen }: { title: string; intro: string; screen: TownScreen }) {
  return (
    <>
      <TopBar nowMs={pageNow()} zone={screen.zone} />
      <h1 class="screen-title">{title}</h1>
      <TownPicker townName={screen.name} onPick={(t) => screen.choice.pick(t.slug)} />
      <p class="screen-intro">{intro}</p>
    </>
  );
}
