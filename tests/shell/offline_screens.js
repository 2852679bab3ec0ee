// Put first into every screen of the built pages for the smoke test's pass with no network: once
// the screen's text has settled (or a read has failed), report it and go on to the next screen.
// SCREENS_IN_ORDER is replaced with the list of screen paths by smoke.sh.
(() => {
  const screens = SCREENS_IN_ORDER;
  let failed = 0;
  const logError = console.error.bind(console);
  console.error = (...args) => {
    if (String(args[0]).startsWith('Tarrowind data load failed:')) failed += 1;
    logError(...args);
  };
  const started = Date.now();
  let length = -1;
  let settledSince = started;
  const timer = setInterval(() => {
    const now = document.body ? document.body.innerText.trim().length : 0;
    if (now !== length) {
      length = now;
      settledSince = Date.now();
    }
    const waiting = length === 0 || Date.now() - settledSince < 3000;
    if (failed === 0 && waiting && Date.now() - started < 20000) return;
    clearInterval(timer);
    const here = location.pathname;
    window.__TARROWIND__.invoke('notify', {
      title: 'offline', body: 'screen ' + here + ' chars=' + length + ' failed=' + failed,
    }).finally(() => {
      const next = screens[screens.indexOf(here) + 1];
      if (next) location.href = next;
    });
  }, 250);
})();
