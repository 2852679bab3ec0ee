import type { NavIconName } from './nav-model';

// Simple line icons: 24-unit box, stroke 2, round caps and joins.
const paths: Record<NavIconName, string[]> = {
  today: ['M12 3v2', 'M12 19v2', 'M3 12h2', 'M19 12h2', 'M12 8a4 4 0 1 0 0 8a4 4 0 1 0 0-8z'],
  find: ['M11 4a7 7 0 1 0 0 14a7 7 0 1 0 0-14z', 'M16 16l5 5'],
  forecast: ['M4 19h16', 'M4 15l4-5 4 3 4-6 4 4'],
  planner: ['M4 6h16v14H4z', 'M4 10h16', 'M8 3v4', 'M16 3v4'],
  compare: ['M6 20V10', 'M12 20V4', 'M18 20v-7'],
  journal: ['M6 3h11a1 1 0 0 1 1 1v16a1 1 0 0 1-1 1H6z', 'M9 7h6', 'M9 11h6'],
  logbook: ['M4 5h7v15H4z', 'M13 5h7v15h-7z', 'M7 9h1', 'M16 9h1'],
  log: ['M12 5v14', 'M5 12h14'],
  regs: ['M12 3l8 3v6c0 4.5-3.5 8-8 9c-4.5-1-8-4.5-8-9V6z', 'M9 12l2 2 4-4'],
  more: ['M5 12h.01', 'M12 12h.01', 'M19 12h.01'],
};

export function NavIcon({ name }: { name: NavIconName }) {
  return (
    <svg
      class="nav-icon"
      width="20"
      height="20"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="2"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      {paths[name].map((d) => (
        <path d={d} key={d} />
      ))}
    </svg>
  );
}
