// A local stand-in for the AI API, so the briefing flow runs end to end with nothing leaving
// 127.0.0.1: it answers every Messages call with one fixed synthetic text and keeps what it was
// sent, which GET /recorded hands back to the tests.
import { createServer } from 'node:http';

export const standinNarrative = 'Synthetic briefing from the local stand-in.';

export function startAiStandin() {
  const recorded = [];
  const server = createServer((req, res) => {
    const chunks = [];
    req.on('data', (chunk) => chunks.push(chunk));
    req.on('end', () => {
      if (req.method === 'GET' && req.url === '/recorded') {
        res.writeHead(200, { 'content-type': 'application/json' });
        res.end(JSON.stringify(recorded));
        return;
      }
      if (req.method === 'POST' && req.url === '/v1/messages') {
        recorded.push({ headers: req.headers, body: Buffer.concat(chunks).toString('utf8') });
        res.writeHead(200, { 'content-type': 'application/json' });
        res.end(JSON.stringify({ content: [{ type: 'text', text: standinNarrative }] }));
        return;
      }
      res.writeHead(404, { 'content-type': 'application/json' });
      res.end('{"error":"not here"}');
    });
  });
  return new Promise((done) => {
    server.listen(0, '127.0.0.1', () => {
      done({ base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}
