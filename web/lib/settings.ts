// Page-side settings: addresses only, fixed when the pages are built (VITE_TARROWIND_* overrides).
const env = (import.meta as unknown as { env?: Record<string, string | undefined> }).env ?? {};

function setting(name: string, fallback: string): string {
  const value = env[`VITE_TARROWIND_${name}`];
  return value === undefined ? fallback : value;
}

const trimSlash = (address: string) => address.replace(/\/+$/, '');

export const pageSettings = {
  // Push relay base address; empty means no relay is configured.
  relayBase: trimSlash(setting('RELAY_BASE', '')),
  // The program's own web origin for "/api/..." routes; empty means the page's own origin.
  serviceBase: trimSlash(setting('SERVICE_BASE', '')),
  aiApiBase: trimSlash(setting('AI_API_BASE', 'https://api.anthropic.com')),
  regulationsAddress: setting('REGULATIONS_ADDRESS', 'https://myfwc.com/fishing/saltwater/recreational/'),
  licenceShop: setting('LICENCE_SHOP', 'https://gooutdoorsflorida.com'),
};
