// Runs the end-to-end suite: starts tarrowind-server on a free port of 127.0.0.1 with the built
// bundle, points every live source at a closed local port (so the engine answers from its built-in
// samples and nothing reaches the internet) and the AI API at a local stand-in, runs the Playwright
// files through Vitest, stops both.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startAiStandin } from './ai-standin.mjs';

const web = resolve(dirname(fileURLToPath(import.meta.url)), '..');
const root = resolve(web, '..');
const server = process.env.TARROWIND_SERVER ?? join(root, 'build', 'tarrowind-server');
const bundle = join(web, 'dist');

if (!existsSync(server)) {
  console.error(`e2e: no server at ${server}; build it with: cmake --build build --target tarrowind-server`);
  process.exit(1);
}
if (!existsSync(join(bundle, 'index.html'))) {
  const built = spawnSync('npm', ['run', '--silent', 'build', '--', '--logLevel', 'warn'], { cwd: web, stdio: 'inherit' });
  if (built.status !== 0) process.exit(built.status ?? 1);
}

function closedPort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

const dead = `http://127.0.0.1:${await closedPort()}`;
const upstreams = [
  'SERVICE_BASE', 'RELAY_BASE', 'NOAA_BASE', 'OPEN_METEO_BASE', 'MARINE_BASE', 'USGS_BASE',
  'ERDDAP_GRIDDAP_BASE', 'FWC_BASE', 'NWS_BASE', 'IEM_BASE', 'REGULATOR_BASE',
  'CHART_BASE', 'IMAGERY_BASE', 'RELEASE_HOST',
];
const env = { ...process.env };
for (const name of upstreams) env[`TARROWIND_${name}`] = dead;
const ai = await startAiStandin();
env.TARROWIND_AI_API_BASE = ai.base;
// A synthetic key: the stand-in accepts anything, and the route needs one to call it.
env.TARROWIND_SERVER_AI_KEY = 'synthetic-e2e-key';

const scratch = mkdtempSync(join(tmpdir(), 'tarrowind-e2e-'));
const child = spawn(
  server,
  ['--bind', '127.0.0.1', '--port', '0', '--bundle', bundle, '--db', `sqlite:${join(scratch, 'sync.db')}`],
  { env, stdio: ['ignore', 'pipe', 'inherit'] },
);

const port = await new Promise((done, fail) => {
  let seen = '';
  child.stdout.on('data', (chunk) => {
    seen += chunk;
    const match = /listening on port (\d+)/.exec(seen);
    if (match) done(Number(match[1]));
  });
  child.once('exit', (code) => fail(new Error(`tarrowind-server exited with ${code} before listening`)));
}).catch((error) => {
  console.error(`e2e: ${error.message}`);
  process.exit(1);
});

let status = 1;
try {
  // Not spawnSync: the AI stand-in lives in this process and must keep answering meanwhile.
  // Extra arguments go to Vitest: `npm run e2e -- today` runs only the matching files.
  const run = spawn('npx', ['vitest', 'run', '--config', 'e2e/vitest.config.ts', ...process.argv.slice(2)], {
    cwd: web,
    stdio: 'inherit',
    env: { ...process.env, E2E_BASE_URL: `http://127.0.0.1:${port}`, E2E_AI_STANDIN_URL: ai.base },
  });
  status = await new Promise((done) => run.once('exit', (code) => done(code ?? 1)));
} finally {
  child.kill('SIGTERM');
  ai.close();
  rmSync(scratch, { recursive: true, force: true });
}
process.exit(status);
