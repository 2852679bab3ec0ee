import { mountScreen } from './Frame';
import { notFoundTitle } from './head';

function NotFound() {
  return (
    <div class="not-found">
      <h1>{notFoundTitle}</h1>
      <a href="/">Today</a>
    </div>
  );
}

mountScreen(<NotFound />);
