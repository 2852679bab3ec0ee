// Navigation entries and the rule that picks the lit one.
export type NavIconName = 'today' | 'find' | 'forecast' | 'planner' | 'compare' | 'journal' | 'logbook' | 'log' | 'regs' | 'more';

export interface NavEntry {
  label: string;
  route: string;
  icon: NavIconName;
  wideOnly: boolean;
}

export const navEntries: readonly NavEntry[] = [
  { label: 'Today', route: '/', icon: 'today', wideOnly: false },
  { label: 'Find', route: '/find', icon: 'find', wideOnly: false },
  { label: 'Forecast', route: '/forecast', icon: 'forecast', wideOnly: false },
  { label: 'Planner', route: '/planner', icon: 'planner', wideOnly: true },
  { label: 'Compare', route: '/compare', icon: 'compare', wideOnly: true },
  { label: 'Journal', route: '/journal', icon: 'journal', wideOnly: true },
  { label: 'Logbook', route: '/logbook', icon: 'logbook', wideOnly: true },
  { label: 'Log', route: '/log', icon: 'log', wideOnly: false },
  { label: 'Regs', route: '/regulations', icon: 'regs', wideOnly: false },
  { label: 'More', route: '/more', icon: 'more', wideOnly: false },
];

// Screens without an entry of their own light the entry they belong to.
const aliases: Readonly<Record<string, string>> = {
  '/spot': '/find',
  '/tides': '/more',
  '/season': '/more',
  '/species': '/more',
  '/ramps': '/more',
  '/help': '/more',
  '/license': '/more',
  '/guides': '/more',
  '/get': '/more',
  '/pair': '/more',
};

// Documents are served as "/find.html" as well as "/find"; both name the same route.
export function routeOf(pathname: string | undefined | null): string {
  if (!pathname) return '/';
  let path = pathname;
  if (path.endsWith('.html')) path = path.slice(0, -'.html'.length);
  if (path === '/index' || path === '') return '/';
  if (path.length > 1 && path.endsWith('/')) path = path.slice(0, -1);
  return path;
}

export function mappedPath(pathname: string | undefined | null): string {
  const path = routeOf(pathname);
  return aliases[path] ?? path;
}

export function isActive(entry: NavEntry, pathname: string | undefined | null): boolean {
  const path = mappedPath(pathname);
  if (entry.route === '/') return path === '/';
  return path === entry.route || path.startsWith(entry.route + '/');
}
