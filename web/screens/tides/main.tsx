// The Tides screen's entry: the town, the chosen day and its read, or the loading line.
import { useState } from 'preact/hooks';
import { Card } from '../../frame/cards';
import { mountScreen } from '../../frame/Frame';
import { SampleNote } from '../../frame/SampleNote';
import { ScreenHead } from '../../frame/ScreenHead';
import { useTownScreen } from '../../frame/useTownScreen';
import { DatePick } from './DatePick';
import { INTRO, LOADING, NO_TABLE, selectedDate } from './labels';
import { Tides } from './Tides';
import './tides.css';
import { useTidesRead } from './useTidesRead';

function TidesScreen() {
  const screen = useTownScreen();
  const slug = screen.choice.slug;
  // The chosen date belongs to one town: a town change clears it.
  const [choice, setChoice] = useState<{ town: string; date: string | null }>({ town: slug, date: null });
  const chosen = choice.town === slug ? choice.date : null;
  const read = useTidesRead(slug, chosen);
  const choose = (date: string) => setChoice({ town: slug, date });
  const selected = read ? (chosen ?? selectedDate(read.week, null)) : undefined;

  return (
    <div class="screen tides">
      <ScreenHead title="Tides" intro={INTRO} screen={screen} />
      <SampleNote reads={[read]} />
      {!read ? (
        <p class="loading-line" role="status">
          {LOADING}
        </p>
      ) : read.week.length === 0 ? (
        <Card>
          <p>{NO_TABLE}</p>
        </Card>
      ) : (
        <>
          <DatePick value={read.day?.date ?? selected ?? ''} onPick={choose} />
          <Tides read={read} zone={screen.zone} selected={selected} onSelect={choose} />
        </>
      )}
    </div>
  );
}

mountScreen(<TidesScreen />);
