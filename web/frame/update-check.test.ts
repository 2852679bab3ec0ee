import { describe, expect, it } from 'vitest';
import { runUpdateCheck, type UpdateFacility } from './update-check';

function facility(check: UpdateFacility['check'], calls: string[], install: () => Promise<unknown> = async () => undefined): UpdateFacility {
  return {
    check,
    install: async () => {
      calls.push('install');
      return install();
    },
    restart: async () => {
      calls.push('restart');
    },
  };
}

async function run(manual: boolean, check: UpdateFacility['check'], install?: () => Promise<unknown>, alive = () => true) {
  const calls: string[] = [];
  const shown: Array<[string | null, number | undefined]> = [];
  await runUpdateCheck(manual, facility(check, calls, install), (text, ms) => shown.push([text, ms]), alive);
  return { calls, shown };
}

describe('update check', () => {
  it.each([
    [true, async () => null, [['You are on the latest version.', 4000]]],
    [false, async () => null, []],
    [true, () => Promise.reject(new Error('offline')), [['Update check failed.', 4000]]],
    [false, () => Promise.reject(new Error('offline')), [[null, undefined]]],
  ] as Array<[boolean, UpdateFacility['check'], unknown]>)('manual %s shows %j', async (manual, check, shown) => {
    expect((await run(manual, check)).shown).toEqual(shown);
  });

  it('installs a newer version, then restarts', async () => {
    const { calls, shown } = await run(false, async () => ({ version: '0.1.76' }));
    expect(shown).toEqual([['Updating to 0.1.76...', undefined]]);
    expect(calls).toEqual(['install', 'restart']);
  });

  it('reports a failed install from a manual check without restarting', async () => {
    const { calls, shown } = await run(true, async () => ({ version: '0.1.76' }), () => Promise.reject(new Error('bad signature')));
    expect(calls).toEqual(['install']);
    expect(shown.at(-1)).toEqual(['Update check failed.', 4000]);
  });

  it('drops the result of a check that outlives its document', async () => {
    expect((await run(true, async () => null, undefined, () => false)).shown).toEqual([]);
  });
});
