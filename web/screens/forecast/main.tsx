// The Forecast screen's entry: the town, the forecast (each minute) and the week plan (per town).
import { mountScreen } from '../../frame/Frame';
import { SampleNote } from '../../frame/SampleNote';
import { ScreenHead } from '../../frame/ScreenHead';
import { useOnceRead } from '../../frame/useOnceRead';
import { useTownScreen } from '../../frame/useTownScreen';
import { useRead } from '../../lib/useRead';
import { ForecastBody } from './Forecast';
import './forecast.css';
import { INTRO, LOADING } from './labels';
import type { ForecastRead, WeekPlan } from './read-types';
import { WeekPlanCard } from './WeekPlanCard';

function ForecastScreen() {
  const screen = useTownScreen();
  const town = screen.choice.slug;
  const { data: forecast } = useRead<ForecastRead>('forecast', { town });
  const plan = useOnceRead<WeekPlan>('planner', { town });
  // The angler's own catch pattern needs the catch records, which this program does not keep yet,
  // so "Your pattern repeats" has nothing to show.
  return (
    <div class="screen forecast">
      <ScreenHead title="Forecast" intro={INTRO} screen={screen} />
      <SampleNote reads={[forecast, plan]} />
      {plan && <WeekPlanCard key={town} plan={plan} zone={screen.zone} />}
      {forecast ? (
        <ForecastBody read={forecast} zone={screen.zone} />
      ) : (
        <p class="loading-line" role="status">
          {LOADING}
        </p>
      )}
    </div>
  );
}

mountScreen(<ForecastScreen />);
