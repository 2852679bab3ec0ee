// The browser's push subscription with the program's push relay.
import { readWallet, reminderList } from '../licences';
import { pageSettings } from '../settings';
import { isRecord, readJson, storageKeys, writeJson } from '../storage';

export interface PushCentre {
  lat: number;
  lon: number;
  tzOffsetHours?: number;
  [member: string]: unknown;
}

export interface LicenceReminder {
  name: string;
  to: string;
}

export type SubscribeResult = { ok: boolean } | { ok: false; reason: 'unsupported' | 'denied' | 'no-key' | 'error' };
export type PushKind = 'plain' | 'gator' | 'license';
export interface PushTestResult {
  ok: boolean;
  status?: unknown;
  note?: unknown;
  reason?: 'not-subscribed' | 'error';
}

export const defaultCentre: PushCentre = { lat: 27.34, lon: -82.53, tzOffsetHours: -4 };

// The relay address; tests point it at a local server.
export const pushConfig = { relayBase: pageSettings.relayBase };

export function tzOffsetFor(centre: PushCentre): number {
  if (typeof centre.tzOffsetHours === 'number') return centre.tzOffsetHours;
  return centre.lon < -85 ? -5 : -4;
}

export function base64UrlToBytes(text: string): Uint8Array<ArrayBuffer> {
  const standard = text.replace(/-/g, '+').replace(/_/g, '/');
  const padded = standard + '='.repeat((4 - (standard.length % 4)) % 4);
  const binary = atob(padded);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

export function walletLicences(): LicenceReminder[] {
  return reminderList(readWallet());
}

export function pushSupported(): boolean {
  return (
    typeof navigator !== 'undefined' &&
    'serviceWorker' in navigator &&
    typeof window !== 'undefined' &&
    'PushManager' in window &&
    'Notification' in window
  );
}

function relayUrl(path: string): string {
  return `${pushConfig.relayBase}${path}`;
}

function postJson(path: string, body: unknown): Promise<Response> {
  return fetch(relayUrl(path), {
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(body),
  });
}

async function relayPublicKey(): Promise<string | undefined> {
  // No relay configured: there is no key to be had.
  if (!pushConfig.relayBase) return undefined;
  const response = await fetch(relayUrl('/push/public-key'));
  const answer: unknown = await response.json().catch(() => undefined);
  const key = isRecord(answer) ? answer.publicKey : undefined;
  return typeof key === 'string' && key ? key : undefined;
}

function subscribeBody(subscription: PushSubscription, centre: PushCentre, licences: LicenceReminder[]) {
  return {
    subscription: subscription.toJSON(),
    lat: centre.lat,
    lon: centre.lon,
    tzOffsetHours: tzOffsetFor(centre),
    licenses: licences,
  };
}

async function existingSubscription(): Promise<PushSubscription | null> {
  const registration = await navigator.serviceWorker.ready;
  return registration.pushManager.getSubscription();
}

export async function pushSubscribe(
  centre: PushCentre,
  licences: LicenceReminder[] = walletLicences(),
): Promise<SubscribeResult> {
  if (!pushSupported()) return { ok: false, reason: 'unsupported' };
  try {
    const permission = await Notification.requestPermission();
    if (permission !== 'granted') return { ok: false, reason: 'denied' };
    const registration = await navigator.serviceWorker.ready;
    const publicKey = await relayPublicKey();
    if (!publicKey) return { ok: false, reason: 'no-key' };
    const subscription =
      (await registration.pushManager.getSubscription()) ??
      (await registration.pushManager.subscribe({
        userVisibleOnly: true,
        applicationServerKey: base64UrlToBytes(publicKey),
      }));
    const response = await postJson('/push/subscribe', subscribeBody(subscription, centre, licences));
    if (response.ok) writeJson(storageKeys.pushCenter, centre);
    return { ok: response.ok };
  } catch {
    return { ok: false, reason: 'error' };
  }
}

function storedCentre(): PushCentre | undefined {
  const stored = readJson(storageKeys.pushCenter);
  if (!isRecord(stored) || typeof stored.lat !== 'number' || typeof stored.lon !== 'number') return undefined;
  return stored as PushCentre;
}

export async function pushResyncLicences(
  licences: LicenceReminder[],
): Promise<'synced' | 'not-subscribed' | 'error'> {
  if (!pushSupported() || Notification.permission !== 'granted') return 'not-subscribed';
  try {
    const subscription = await existingSubscription();
    const centre = storedCentre();
    if (!subscription || !centre) return 'not-subscribed';
    const response = await postJson('/push/subscribe', subscribeBody(subscription, centre, licences));
    return response.ok ? 'synced' : 'error';
  } catch {
    return 'error';
  }
}

export async function pushUnsubscribe(): Promise<void> {
  if (!pushSupported()) return;
  try {
    const subscription = await existingSubscription();
    if (!subscription) return;
    try {
      await postJson('/push/unsubscribe', { endpoint: subscription.endpoint });
    } catch {
      // the device side is dropped regardless
    }
    await subscription.unsubscribe();
  } catch {
    // nothing to report
  }
}

export async function pushTest(kind: PushKind = 'plain'): Promise<PushTestResult> {
  if (!pushSupported()) return { ok: false, reason: 'not-subscribed' };
  try {
    const subscription = await existingSubscription();
    if (!subscription) return { ok: false, reason: 'not-subscribed' };
    const response = await postJson('/push/test', { subscription: subscription.toJSON(), kind });
    const answer: unknown = await response.json().catch(() => ({}));
    const body = isRecord(answer) ? answer : {};
    const result: PushTestResult = { ok: Boolean(body.ok) };
    if (body.status !== undefined) result.status = body.status;
    if (body.note !== undefined) result.note = body.note;
    if (!result.ok) result.reason = 'error';
    return result;
  } catch {
    return { ok: false, reason: 'error' };
  }
}
