import { mountScreen } from './Frame';
import { notFoundTitle } from './head';

function NotFound() {
  return (
    <main class="not-found">
      <h1>{notFoundTitle}</h1>
      <a href="/">Today</a>
    </main>
  );
}

mountScreen(<NotFound />);
