// The Planner's entry: the forecast and the tide week together (each minute), the week plan (per town).
import { Card } from '../../frame/cards';
import { mountScreen } from '../../frame/Frame';
import { SampleNote } from '../../frame/SampleNote';
import { ScreenHead } from '../../frame/ScreenHead';
import { useOnceRead } from '../../frame/useOnceRead';
import { useTownScreen } from '../../frame/useTownScreen';
import { useRead } from '../../lib/useRead';
import type { ForecastRead, WeekPlan } from '../forecast/read-types';
import type { TidesRead } from '../tides/read-types';
import { intro, LOADING, NO_TIDES, NO_TIDES_TITLE } from './labels';
import { Planner } from './Planner';
import './planner.css';

function PlannerScreen() {
  const screen = useTownScreen();
  const town = screen.choice.slug;
  const { data: forecast } = useRead<ForecastRead>('forecast', { town });
  const { data: tides } = useRead<TidesRead>('tides', { town });
  const plan = useOnceRead<WeekPlan>('planner', { town });
  return (
    <div class="screen planner">
      <ScreenHead title="Trip Planner" intro={intro(screen.name)} screen={screen} />
      <SampleNote reads={[forecast, tides, plan]} />
      {!forecast || !tides ? (
        <p class="loading-line" role="status">
          {LOADING}
        </p>
      ) : tides.week.length === 0 ? (
        <Card title={NO_TIDES_TITLE}>
          <p class="muted">{NO_TIDES}</p>
        </Card>
      ) : (
        <Planner forecast={forecast} tides={tides} plans={plan?.byDay ?? []} zone={screen.zone} />
      )}
    </div>
  );
}

mountScreen(<PlannerScreen />);
