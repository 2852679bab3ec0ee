import { describe, expect, it } from 'vitest';
import { isActive, navEntries } from './nav-model';

function lit(pathname: string | undefined): string[] {
  return navEntries.filter((entry) => isActive(entry, pathname)).map((entry) => entry.label);
}

describe('active navigation entry', () => {
  it.each([
    ['/', ['Today']],
    [undefined, ['Today']],
    ['/index.html', ['Today']],
    ['/find', ['Find']],
    ['/spot', ['Find']],
    ['/spot.html', ['Find']],
    ['/tides', ['More']],
    ['/pair', ['More']],
    ['/license', ['More']],
    ['/get', ['More']],
    ['/welcome', []],
    ['/admin', []],
    ['/regulations', ['Regs']],
    ['/regulations/', ['Regs']],
    ['/log', ['Log']],
    ['/logbook', ['Logbook']],
    ['/logger', []],
    ['/planner', ['Planner']],
    ['/no-such-screen', []],
  ])('%s lights %j', (path, expected) => {
    expect(lit(path)).toEqual(expected);
  });

  it('keeps the documented order and the wide-only set', () => {
    expect(navEntries.map((entry) => entry.label)).toEqual([
      'Today', 'Find', 'Forecast', 'Planner', 'Compare', 'Journal', 'Logbook', 'Log', 'Regs', 'More',
    ]);
    expect(navEntries.filter((entry) => entry.wideOnly).map((entry) => entry.route)).toEqual([
      '/planner', '/compare', '/journal', '/logbook',
    ]);
  });
});
