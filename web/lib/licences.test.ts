import { beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage } from './test-support';
import { expiringLicenses, readWallet, reminderList, type LicenseWallet } from './licences';

const shop = 'https://shop.example';
const day = new Date(2026, 2, 14, 18, 30); // local 14 March 2026, evening

function wallet(items: LicenseWallet['items']): LicenseWallet {
  return { holder: 'Test Angler', customer_id: 'X1', items };
}

describe('expiring licences', () => {
  it.each([
    ['2026-03-14', 'expiring-soon', 0, 'Snook Permit runs out in 0 days (2026-03-14). Renew at https://shop.example.'],
    ['2026-03-15', 'expiring-soon', 1, 'Snook Permit runs out in 1 day (2026-03-15). Renew at https://shop.example.'],
    ['2026-03-28', 'expiring-soon', 14, 'Snook Permit runs out in 14 days (2026-03-28). Renew at https://shop.example.'],
    ['2026-03-13', 'expired', -1, 'Snook Permit expired 1 day ago. Renew before you fish.'],
    ['2026-03-04', 'expired', -10, 'Snook Permit expired 10 days ago. Renew before you fish.'],
  ])('an item ending %s is %s (%i days)', (to, status, days, line) => {
    const [entry] = expiringLicenses(wallet([{ id: 'a', name: 'Snook Permit', term: '1 year', to }]), day, 14, shop);
    expect(entry).toMatchObject({ status, days, line });
  });

  it('leaves out lifetime, far-off and invalid dates, and sorts the longest expired first', () => {
    const found = expiringLicenses(
      wallet([
        { id: 'a', name: 'Lifetime Saltwater', term: 'Lifetime' },
        { id: 'b', name: 'Far', term: '1 year', to: '2026-03-29' },
        { id: 'c', name: 'Zero month', term: '1 year', to: '2026-00-10' },
        { id: 'd', name: 'Soon', term: '1 year', to: '2026-03-20' },
        { id: 'e', name: 'Long gone', term: '1 year', to: '2025-12-01' },
        { id: 'f', name: 'Just gone', term: '1 year', to: '2026-03-12' },
      ]),
      day,
      14,
      shop,
    );
    expect(found.map((entry) => entry.item.name)).toEqual(['Long gone', 'Just gone', 'Soon']);
    expect(expiringLicenses(undefined, day, 14, shop)).toEqual([]);
  });
});

describe('stored wallet', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it('reads the stored wallet and ignores the older record then', () => {
    const stored = wallet([{ id: 'lic-1', name: 'Saltwater Fishing', term: '1 year', to: '2026-05-01' }]);
    localStorage.setItem('pelora.licenses', JSON.stringify(stored));
    localStorage.setItem('pelora.license', JSON.stringify({ holder: 'Old', number: '9', type: 'Old', expires: '2020-01-01' }));
    expect(readWallet()).toEqual(stored);
  });

  it('migrates the older single record and writes it back', () => {
    localStorage.setItem('pelora.license', JSON.stringify({ holder: 'Test Angler', number: 'N-1', type: 'Saltwater Fishing', expires: '2026-04-01' }));
    const migrated = readWallet();
    expect(migrated).toMatchObject({
      holder: 'Test Angler',
      customer_id: 'N-1',
      items: [{ name: 'Saltwater Fishing', term: '1 year', to: '2026-04-01' }],
    });
    expect(migrated?.items[0]?.id).toMatch(/^lic-[0-9a-z]+-[0-9a-z]{5}$/);
    expect(JSON.parse(localStorage.getItem('pelora.licenses') ?? 'null')).toEqual(migrated);

    localStorage.clear();
    localStorage.setItem('pelora.license', JSON.stringify({ holder: 'H', number: 'N', type: 'Lifetime Saltwater' }));
    expect(readWallet()?.items[0]).toMatchObject({ term: 'Lifetime' });
    expect(readWallet()?.items[0]?.to).toBeUndefined();
  });

  it.each([['{broken'], ['{"holder":"H","items":{}}'], ['null']])('reads %s as no wallet', (stored) => {
    localStorage.setItem('pelora.licenses', stored);
    expect(readWallet()).toBeUndefined();
  });

  it('hands only named, dated items to the push relay', () => {
    expect(
      reminderList(
        wallet([
          { id: 'a', name: 'Snook Permit', term: '1 year', to: '2026-05-01' },
          { id: 'b', name: 'Lifetime Saltwater', term: 'Lifetime' },
        ]),
      ),
    ).toEqual([{ name: 'Snook Permit', to: '2026-05-01' }]);
  });
});
