// The AI briefing card's logic: the cache, the instructions, and the desktop and browser paths.
import { hostCommands, insideDesktopShell, invokeHost } from '../desktop';
import { pageSettings } from '../settings';
import { isRecord, readJson, storageKeys, writeJson } from '../storage';
import { readSecretKey } from './secret-store';

export type AiFacts = Record<string, unknown>;

export const aiTexts = {
  title: 'AI briefing',
  badge: 'optional',
  busy: 'Writing...',
  regenerate: 'Regenerate',
  generate: 'Generate AI briefing',
  saveKey: 'Save key and generate',
  keyPlaceholder: 'Your Anthropic API key (sk-ant-...)',
  note: 'Optional. Tarrowind is fully usable without it. Runs on your Claude subscription when available, otherwise your own API key (stored only on this device). The rankings stay deterministic; the model only writes the summary.',
  subscriptionUnavailable: 'Claude subscription unavailable.',
  somethingWrong: 'Something went wrong.',
  keyRejected: 'That API key was rejected. Check it and try again.',
  rateLimited: 'Anthropic is rate limited right now. Try again shortly.',
  unreachable: 'Could not reach the AI service.',
} as const;

export const anthropicModel = 'claude-opus-4-8';
export const anthropicVersion = '2023-06-01';

export function briefingInstructions(regulationsAddress: string = pageSettings.regulationsAddress): string {
  return (
    'You are a Florida inshore fishing guide writing a short daily briefing for an angler. Use ONLY the facts in the JSON provided. Never invent spots, coordinates, species, or numbers that are not in the facts. Write 3 to 4 plain sentences: what to target, where, and why the conditions support it. Professional and clinical, no hype, no emojis. Do not use em-dashes; use commas or separate sentences. End with a one-line reminder to verify regulations at' +
    ' ' +
    regulationsAddress +
    '. Respond with only the briefing text. When the facts include a measured current or a species window, lead with it: it is what the water is actually doing, and it is what the rest of the app ranked on. '
  );
}

export function desktopPrompt(facts: AiFacts, regulationsAddress?: string): string {
  return `${briefingInstructions(regulationsAddress)}\n\nFacts (JSON):\n${JSON.stringify(facts)}`;
}

// The cached narrative for this signature, or undefined (missing, broken, stale or empty).
export function cachedNarrative(signature: string): string | undefined {
  const entry = readJson(storageKeys.aiBriefing);
  if (!isRecord(entry) || entry.signature !== signature) return undefined;
  return typeof entry.narrative === 'string' && entry.narrative ? entry.narrative : undefined;
}

export function storeNarrative(signature: string, narrative: string): void {
  writeJson(storageKeys.aiBriefing, { signature, narrative });
}

export interface BriefingOutcome {
  narrative?: string;
  error?: string;
  // undefined leaves the key form as it is.
  showKeyForm?: boolean;
}

export interface BriefingDeps {
  desktop: boolean;
  invokeBriefing(prompt: string): Promise<unknown>;
  fetch: typeof fetch;
  readKey(): Promise<string | undefined>;
  serviceBase: string;
  aiApiBase: string;
  regulationsAddress: string;
}

export function browserBriefingDeps(): BriefingDeps {
  return {
    desktop: insideDesktopShell(),
    invokeBriefing: (prompt) => invokeHost(hostCommands.aiBriefing, { prompt }),
    fetch: (input, init) => fetch(input, init),
    readKey: readSecretKey,
    serviceBase: pageSettings.serviceBase,
    aiApiBase: pageSettings.aiApiBase,
    regulationsAddress: pageSettings.regulationsAddress,
  };
}

// The host answers failures with a text; a bridge may wrap it in an Error, whose message is the text.
function hostErrorText(error: unknown): string | undefined {
  if (typeof error === 'string') return error;
  if (error instanceof Error && error.message) return error.message;
  return undefined;
}

type RouteAnswer = { absent: true } | { absent: false; ok: boolean; body: Record<string, unknown> };

// The town the briefing is about and the instant its read was pinned to, if any. The web route
// reads the facts itself, so without them it would word another town's day.
export interface BriefingPlace {
  town: string;
  at?: string;
}

export function routeAddress(serviceBase: string, place?: BriefingPlace): string {
  const query = new URLSearchParams();
  if (place?.town) query.set('town', place.town);
  if (place?.at) query.set('at', place.at);
  const text = query.toString();
  return `${serviceBase}/api/ai-briefing${text ? `?${text}` : ''}`;
}

async function askRoute(key: string | undefined, deps: BriefingDeps, place?: BriefingPlace): Promise<RouteAnswer> {
  let response: Response;
  try {
    response = await deps.fetch(routeAddress(deps.serviceBase, place), {
      method: 'POST',
      headers: { 'content-type': 'application/json' },
      body: JSON.stringify(key ? { apiKey: key } : {}),
    });
  } catch {
    return { absent: true };
  }
  if (response.status === 404) return { absent: true };
  if (!(response.headers.get('content-type') ?? '').includes('application/json')) return { absent: true };
  let body: unknown;
  try {
    body = await response.json();
  } catch {
    return { absent: true };
  }
  const record = isRecord(body) ? body : {};
  if (!response.ok && record.needsKey === true) return { absent: true };
  return { absent: false, ok: response.ok, body: record };
}

class AnthropicFailure extends Error {}

async function askAnthropic(key: string, facts: AiFacts, deps: BriefingDeps): Promise<string> {
  const response = await deps.fetch(`${deps.aiApiBase}/v1/messages`, {
    method: 'POST',
    headers: {
      'content-type': 'application/json',
      'x-api-key': key,
      'anthropic-version': anthropicVersion,
      'anthropic-dangerous-direct-browser-access': 'true',
    },
    body: JSON.stringify({
      model: anthropicModel,
      max_tokens: 500,
      system: briefingInstructions(deps.regulationsAddress),
      messages: [{ role: 'user', content: JSON.stringify(facts) }],
    }),
  });
  if (response.status === 401 || response.status === 403) throw new AnthropicFailure(aiTexts.keyRejected);
  if (response.status === 429) throw new AnthropicFailure(aiTexts.rateLimited);
  if (!response.ok) throw new AnthropicFailure(`Anthropic API error (${response.status}).`);
  const body: unknown = await response.json();
  const content = isRecord(body) && Array.isArray(body.content) ? body.content : [];
  return content
    .filter((part): part is Record<string, unknown> => isRecord(part) && part.type === 'text')
    .map((part) => (typeof part.text === 'string' ? part.text : ''))
    .join('\n')
    .trim();
}

// One press of the button. A narrative in the outcome is also stored in the cache.
export async function generateBriefing(
  facts: AiFacts,
  signature: string,
  deps: BriefingDeps,
  place?: BriefingPlace,
): Promise<BriefingOutcome> {
  if (deps.desktop) {
    try {
      const answer = await deps.invokeBriefing(desktopPrompt(facts, deps.regulationsAddress));
      const narrative = typeof answer === 'string' ? answer : String(answer ?? '');
      storeNarrative(signature, narrative);
      return { narrative };
    } catch (error) {
      return { error: hostErrorText(error) ?? aiTexts.subscriptionUnavailable };
    }
  }
  try {
    const key = (await deps.readKey())?.trim() || undefined;
    const route = await askRoute(key, deps, place);
    if (!route.absent) {
      if (route.ok) {
        const narrative = typeof route.body.narrative === 'string' ? route.body.narrative : '';
        storeNarrative(signature, narrative);
        return { narrative, showKeyForm: false };
      }
      const error = typeof route.body.error === 'string' && route.body.error ? route.body.error : aiTexts.somethingWrong;
      return { error, showKeyForm: route.body.needsKey === true };
    }
    if (!key) return { showKeyForm: true };
    try {
      const narrative = await askAnthropic(key, facts, deps);
      storeNarrative(signature, narrative);
      return { narrative, showKeyForm: false };
    } catch (error) {
      if (!(error instanceof AnthropicFailure)) return { error: aiTexts.unreachable };
      const text = error.message || aiTexts.unreachable;
      return { error: text, showKeyForm: /key|reject|auth/i.test(text) };
    }
  } catch {
    return { error: aiTexts.unreachable };
  }
}
