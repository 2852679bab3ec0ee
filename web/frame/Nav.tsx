import { isActive, navEntries } from './nav-model';
import { NavIcon } from './NavIcon';

export function Nav({ pathname }: { pathname?: string }) {
  const path = pathname ?? (typeof location === 'undefined' ? '/' : location.pathname);
  return (
    <nav class="nav" aria-label="Main">
      {navEntries.map((entry) => {
        const active = isActive(entry, path);
        const classes = ['nav-link', entry.wideOnly ? 'only-wide' : '', active ? 'active' : ''].filter(Boolean);
        return (
          <a key={entry.route} href={entry.route} class={classes.join(' ')} aria-current={active ? 'page' : undefined}>
            <NavIcon name={entry.icon} />
            <span class="nav-label">{entry.label}</span>
          </a>
        );
      })}
    </nav>
  );
}
