// The read side of the licence wallet on the device: the stored wallet (migrating the older
// single-licence record) and the expiry lines the Today banner and the push reminders use.
import { pageSettings } from './settings';
import { isRecord, readJson, storageKeys, writeJson } from './storage';

export interface LicenseItem {
  id: string;
  name: string;
  term: string;
  from?: string;
  to?: string;
}

export interface LicenseWallet {
  holder: string;
  customer_id: string;
  dob?: string;
  items: LicenseItem[];
}

export type LicenseStatus = 'active' | 'expired' | 'expiring-soon';

export interface ExpiringLicense {
  item: LicenseItem;
  status: Exclude<LicenseStatus, 'active'>;
  days: number;
  line: string;
}

const dayMs = 86_400_000;

export function newLicenseId(now: number = Date.now(), random: () => number = Math.random): string {
  let tail = '';
  for (let i = 0; i < 5; i++) tail += Math.floor(random() * 36).toString(36);
  return `lic-${now.toString(36)}-${tail}`;
}

// UTC midnight of a "YYYY-MM-DD" text whose three numbers are all non-zero; else undefined.
export function dateValue(text: unknown): number | undefined {
  if (typeof text !== 'string') return undefined;
  const parts = text.split('-');
  if (parts.length !== 3) return undefined;
  const numbers = parts.map((part) => (/^\d+$/.test(part) ? Number(part) : NaN));
  if (numbers.some((n) => !Number.isFinite(n) || n === 0)) return undefined;
  const [year, month, day] = numbers as [number, number, number];
  return Date.UTC(year, month - 1, day);
}

export function isValidDate(text: unknown): text is string {
  return dateValue(text) !== undefined;
}

// The stored wallet; else the older single record migrated (and written back); else none.
export function readWallet(): LicenseWallet | undefined {
  try {
    const stored = readJson(storageKeys.licenses);
    if (isRecord(stored) && Array.isArray(stored.items)) return stored as unknown as LicenseWallet;
    const older = readJson(storageKeys.license);
    if (!isRecord(older)) return undefined;
    const item: LicenseItem = {
      id: newLicenseId(),
      name: older.type as string,
      term: older.expires !== undefined ? '1 year' : 'Lifetime',
    };
    if (older.expires !== undefined) item.to = older.expires as string;
    const wallet: LicenseWallet = {
      holder: older.holder as string,
      customer_id: older.number as string,
      items: [item],
    };
    writeJson(storageKeys.licenses, wallet);
    return wallet;
  } catch {
    return undefined;
  }
}

// Whole days from the local calendar day of `day` to the item's last valid day.
export function daysUntilExpiry(item: LicenseItem, day: Date): number {
  const to = dateValue(item.to);
  if (to === undefined) return Infinity;
  const today = Date.UTC(day.getFullYear(), day.getMonth(), day.getDate());
  return Math.round((to - today) / dayMs);
}

export function licenseStatus(item: LicenseItem, day: Date, horizon = 30): LicenseStatus {
  if (!item.to) return 'active';
  const days = daysUntilExpiry(item, day);
  if (days < 0) return 'expired';
  if (days <= horizon) return 'expiring-soon';
  return 'active';
}

const plural = (n: number) => (n === 1 ? 'day' : 'days');

export function expiringLicenses(
  wallet: LicenseWallet | undefined,
  day: Date,
  horizon = 30,
  licenceShop: string = pageSettings.licenceShop,
): ExpiringLicense[] {
  if (!wallet || !Array.isArray(wallet.items)) return [];
  const found: ExpiringLicense[] = [];
  for (const item of wallet.items) {
    if (!isRecord(item)) continue;
    const status = licenseStatus(item, day, horizon);
    if (status === 'active') continue;
    const days = daysUntilExpiry(item, day);
    let line: string;
    if (status === 'expired') {
      const n = Math.max(1, -days);
      line = `${item.name} expired ${n} ${plural(n)} ago. Renew before you fish.`;
    } else {
      line = `${item.name} runs out in ${days} ${plural(days)} (${item.to}). Renew at ${licenceShop}.`;
    }
    found.push({ item, status, days, line });
  }
  return found.sort((a, b) => a.days - b.days);
}

// The Today banner's view: the stored wallet over a 14-day horizon.
export function todayLicenceBanner(day: Date = new Date()): ExpiringLicense[] {
  return expiringLicenses(readWallet(), day, 14);
}

// `name` and `to` of each item that has both as texts, for the push relay.
export function reminderList(wallet: LicenseWallet | undefined): Array<{ name: string; to: string }> {
  if (!wallet || !Array.isArray(wallet.items)) return [];
  return wallet.items
    .filter((item) => isRecord(item) && typeof item.name === 'string' && typeof item.to === 'string')
    .map((item) => ({ name: item.name, to: item.to as string }));
}
