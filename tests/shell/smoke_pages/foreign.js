// Runs in a sandboxed frame of the smoke page, whose origin is "null". It has neither the bridge
// nor the host's handler, so it sends a call the way the bridge's relay expects one.
const seen = 'handler=' +
  typeof (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.tarrowind) +
  ' bridge=' + typeof window.__TARROWIND__;
parent.postMessage('foreign ' + seen, '*');
window.addEventListener('tarrowind-bridge:reply', (event) => {
  const { text } = JSON.parse(event.detail);
  parent.postMessage('foreign reply ' + JSON.parse(text).error, '*');
});
window.dispatchEvent(new CustomEvent('tarrowind-bridge:call', {
  detail: JSON.stringify({ id: 1, cmd: 'notify', args: { title: 'smoke', body: 'foreign frame got through' } }),
}));
