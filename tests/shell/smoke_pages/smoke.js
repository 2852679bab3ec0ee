// Synthetic page for the desktop smoke test: each step reports through the notify command, which
// the test watches on the session bus.
const started = Date.now();
const host = window.__TARROWIND__;
const report = (body) => host.invoke('notify', { title: 'smoke', body });
report('first-script ' + started + ' desktopHost=' + window.desktopHost);
const before = localStorage.getItem('pelora.smoke');
localStorage.setItem('pelora.smoke', 'kept');
report('storage ' + before);
// On the first start that finds the stored value, ask for a restart once; the restarted program
// must find what was stored before it.
if (before === 'kept' && !localStorage.getItem('pelora.smoke-restarted')) {
  localStorage.setItem('pelora.smoke-restarted', 'yes');
  report('restarting').then(() => host.invoke('restart'));
} else if (localStorage.getItem('pelora.smoke-restarted')) {
  report('after-restart');
}
fetch('/engine/catalogue/towns')
  .then((answer) => answer.json().then((towns) => report('engine ' + answer.status + ' ' + answer.headers.get('content-type') + ' ' + (Array.isArray(towns) ? towns.length : typeof towns))))
  .catch((error) => report('engine-failed ' + error));
fetch('/engine/catalogue/towns', { method: 'POST', body: new Blob(['x']) })
  .then((answer) => report('post ' + answer.status))
  .catch((error) => report('post-failed ' + error));
host.listen('tray://check-update', (payload) => report('event check-update ' + payload));
host.invoke('no_such_command', {}).catch((error) => report('unknown ' + error));
host.invoke('notify', { title: 'smoke' }).catch((error) => report('missing ' + error));
// A "_blank" phone link is handed to the system (no handler here: nothing opens); the same link
// without the target is left to the page.
const clickLink = (target) => {
  const link = document.createElement('a');
  link.href = 'tel:+10000000000';
  if (target) link.target = target;
  let prevented = null;
  link.addEventListener('click', (event) => {
    prevented = event.defaultPrevented;
    event.preventDefault();
  });
  document.body.append(link);
  link.click();
  link.remove();
  return prevented;
};
// The content policy: on the page's own answer, and enforced (the inline script at the end of the
// page must not run).
fetch('/index.html')
  .then((answer) => report('policy ' + answer.headers.get('content-security-policy')))
  .catch((error) => report('policy-failed ' + error));
// A frame whose origin is not the program's ("null": sandboxed) speaks the relay's protocol itself;
// the host must refuse it.
window.addEventListener('message', (event) => {
  if (typeof event.data === 'string' && event.data.startsWith('foreign ')) report(event.data);
});
// The offline worker cannot register on the private scheme, so the window has no worker caches.
(navigator.serviceWorker ? navigator.serviceWorker.register('/sw.js') : Promise.reject('no serviceWorker'))
  .then(() => report('worker registered'), (error) => report('worker refused ' + error));
// A screen read with whatever network there is: with none, the engine answers from its samples.
fetch('/engine/read/dashboard?town=sarasota')
  .then((answer) => answer.json().then((read) => report('dashboard ' + answer.status + ' ' + typeof read)))
  .catch((error) => report('dashboard-failed ' + error));
document.addEventListener('DOMContentLoaded', () => {
  report('inline-script ran=' + (window.inlineRan === true));
  const frame = document.createElement('iframe');
  frame.setAttribute('sandbox', 'allow-scripts');
  frame.srcdoc = '<script src="/foreign.js"></' + 'script>';
  document.body.append(frame);
  report('links blank=' + clickLink('_blank') + ' plain=' + clickLink(null));
  // An export as the pages make it: a blob link with a file name.
  const saved = document.createElement('a');
  saved.href = URL.createObjectURL(new Blob(['synthetic,1\n'], { type: 'text/csv' }));
  saved.download = 'smoke-export.csv';
  document.body.append(saved);
  saved.click();
});
