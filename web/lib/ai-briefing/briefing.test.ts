import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { MemoryStorage, scriptedServer, type ScriptedAnswer, type ScriptedServer } from '../test-support';
import { aiTexts, cachedNarrative, desktopPrompt, generateBriefing, type BriefingDeps, type BriefingPlace } from './briefing';

const facts = { headline: 'Synthetic headline', water_temp_f: 71, tide: 'incoming' };
const signature = '2026-03-14|71|incoming|steady|Waxing Gibbous|1.8';
const json = (status: number, body: unknown): ScriptedAnswer => ({ status, type: 'application/json', body: JSON.stringify(body) });
const html: ScriptedAnswer = { status: 200, type: 'text/html', body: '<!doctype html><title>Tarrowind</title>' };

let server: ScriptedServer | undefined;

async function browser(route: ScriptedAnswer | 'down', anthropic: ScriptedAnswer, key?: string, place?: BriefingPlace) {
  server = await scriptedServer((request) => (request.path === '/v1/messages' ? anthropic : route === 'down' ? json(500, {}) : route));
  const base = server.base;
  const deps: BriefingDeps = {
    desktop: false,
    invokeBriefing: () => Promise.reject(new Error('not in a browser')),
    fetch: (input, init) =>
      route === 'down' && String(input).includes('/api/ai-briefing') ? Promise.reject(new TypeError('refused')) : fetch(input, init),
    readKey: async () => key,
    serviceBase: base,
    aiApiBase: base,
    regulationsAddress: 'https://regs.example/',
  };
  const outcome = await generateBriefing(facts, signature, deps, place);
  return { outcome, requests: server.requests };
}

const anthropicOk = json(200, { content: [{ type: 'text', text: ' First line.' }, { type: 'tool_use' }, { type: 'text', text: 'Second line. ' }] });

describe('AI briefing, browser path', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });
  afterEach(async () => {
    await server?.close();
    server = undefined;
  });

  it('uses the web route when it answers, naming the town and instant, sending the stored key and caching the narrative', async () => {
    const place = { town: 'key-west', at: '2026-12-15T15:00:00Z' };
    const { outcome, requests } = await browser(json(200, { narrative: 'Route briefing.' }), anthropicOk, '  sk-test  ', place);
    expect(outcome).toEqual({ narrative: 'Route briefing.', showKeyForm: false });
    expect(requests.map((r) => r.path)).toEqual(['/api/ai-briefing?town=key-west&at=2026-12-15T15%3A00%3A00Z']);
    expect(JSON.parse(requests[0]!.body)).toEqual({ apiKey: 'sk-test' });
    expect(cachedNarrative(signature)).toBe('Route briefing.');
    expect(cachedNarrative('2026-03-13|71|incoming|steady|Waxing Gibbous|1.8')).toBeUndefined();
  });

  it('shows a route failure that is not an absence', async () => {
    expect((await browser(json(502, { error: 'Upstream busy', needsKey: false }), anthropicOk)).outcome).toEqual({
      error: 'Upstream busy',
      showKeyForm: false,
    });
    await server?.close();
    expect((await browser(json(500, {}), anthropicOk)).outcome.error).toBe(aiTexts.somethingWrong);
  });

  it.each([
    ['an HTML document', html],
    ['a 404', json(404, { error: 'no route' })],
    ['a refused connection', 'down' as const],
    ['unreadable JSON', { status: 200, type: 'application/json', body: '{nope' }],
    ['needsKey', json(401, { error: 'Key needed', needsKey: true })],
  ])('counts %s as no route: the key form without an error when no key is stored', async (_name, route) => {
    const { outcome, requests } = await browser(route, anthropicOk);
    expect(outcome).toEqual({ showKeyForm: true });
    expect(requests.some((r) => r.path === '/v1/messages')).toBe(false);
    if (route !== 'down') expect(JSON.parse(requests[0]!.body)).toEqual({});
  });

  it('calls the Messages API with a stored key when there is no route', async () => {
    const { outcome, requests } = await browser(html, anthropicOk, 'sk-test');
    expect(outcome).toEqual({ narrative: 'First line.\nSecond line.', showKeyForm: false });
    const call = requests.find((r) => r.path === '/v1/messages')!;
    expect(call.headers['x-api-key']).toBe('sk-test');
    expect(call.headers['anthropic-version']).toBe('2023-06-01');
    expect(call.headers['anthropic-dangerous-direct-browser-access']).toBe('true');
    const body = JSON.parse(call.body);
    expect(body.model).toBe('claude-opus-4-8');
    expect(body.max_tokens).toBe(500);
    expect(body.system).toContain('verify regulations at https://regs.example/. Respond with only the briefing text.');
    expect(body.messages).toEqual([{ role: 'user', content: JSON.stringify(facts) }]);
    expect(cachedNarrative(signature)).toBe('First line.\nSecond line.');
  });

  it.each([
    [401, 'That API key was rejected. Check it and try again.', true],
    [403, 'That API key was rejected. Check it and try again.', true],
    [429, 'Anthropic is rate limited right now. Try again shortly.', false],
    [500, 'Anthropic API error (500).', false],
  ])('maps a Messages API status %i to its error line', async (status, error, keyForm) => {
    const { outcome } = await browser(html, json(status, { type: 'error' }), 'sk-test');
    expect(outcome).toEqual({ error, showKeyForm: keyForm });
    expect(cachedNarrative(signature)).toBeUndefined();
  });

  it('reports an unreadable success as an unreachable service', async () => {
    const { outcome } = await browser(html, { status: 200, type: 'application/json', body: 'oops' }, 'sk-test');
    expect(outcome).toEqual({ error: aiTexts.unreachable });
  });
});

describe('AI briefing, desktop path', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  const desktop = (invoke: BriefingDeps['invokeBriefing']): BriefingDeps => ({
    desktop: true,
    invokeBriefing: invoke,
    fetch: () => Promise.reject(new Error('no network in desktop mode')),
    readKey: async () => 'sk-never-used',
    serviceBase: '',
    aiApiBase: '',
    regulationsAddress: 'https://regs.example/',
  });

  it('sends the whole prompt to the host and caches the answer', async () => {
    let prompt = '';
    const outcome = await generateBriefing(facts, signature, desktop(async (p) => ((prompt = p), 'Desktop briefing.')));
    expect(outcome).toEqual({ narrative: 'Desktop briefing.' });
    expect(prompt).toBe(desktopPrompt(facts, 'https://regs.example/'));
    expect(prompt.endsWith(`ranked on. \n\nFacts (JSON):\n${JSON.stringify(facts)}`)).toBe(true);
    expect(cachedNarrative(signature)).toBe('Desktop briefing.');
  });

  it.each([
    ['The Claude subscription call failed. Make sure you are signed in to Claude Code.', 'The Claude subscription call failed. Make sure you are signed in to Claude Code.'],
    [{ code: 7 }, 'Claude subscription unavailable.'],
  ])('shows the host failure %j without a key form', async (failure, error) => {
    const outcome = await generateBriefing(facts, signature, desktop(() => Promise.reject(failure)));
    expect(outcome).toEqual({ error });
  });
});

describe('briefing cache', () => {
  beforeEach(() => {
    vi.stubGlobal('localStorage', new MemoryStorage());
  });

  it.each([
    ['{"signature":"S","narrative":"Kept."}', 'Kept.'],
    ['{"signature":"S","narrative":""}', undefined],
    ['{"signature":"T","narrative":"Other day."}', undefined],
    ['{broken', undefined],
    ['[]', undefined],
  ])('%s gives %s', (stored, shown) => {
    localStorage.setItem('pelora.aiBriefing', stored);
    expect(cachedNarrative('S')).toBe(shown);
  });
});
