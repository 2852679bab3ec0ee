// The stand-in page of a screen that is not built yet: it names the screen and says so, inside the
// frame, so every link leads somewhere true.
import { mountScreen } from './Frame';
import { routeOf } from './nav-model';
import { notYetText, screenNames } from './screens';

function Placeholder({ name }: { name: string }) {
  return (
    <div class="placeholder">
      <h1>{name}</h1>
      <p>{notYetText}</p>
      <a href="/">Back to Today</a>
    </div>
  );
}

const name = screenNames[routeOf(location.pathname)] ?? 'Tarrowind';
mountScreen(<Placeholder name={name} />);
