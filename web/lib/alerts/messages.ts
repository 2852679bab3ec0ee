// Texts of the alerts button.
export const alertMessages = {
  off: 'Alerts off.',
  iosHomeScreen:
    'On iPhone, add Tarrowind to your Home Screen (Share, then Add to Home Screen), open it from there, and enable alerts.',
  onTestSent: 'Alerts on. A test notification is on its way.',
  onTestUnconfirmed: 'Alerts on. Test push could not be confirmed; you will still get window alerts.',
  denied: 'Allow notifications for this site, then tap Enable alerts again.',
  unsupported:
    'This browser cannot receive push. On iPhone, add Tarrowind to your Home Screen first, then enable alerts from the installed app.',
  'no-key': 'Push service is unreachable right now. Try again shortly.',
  error:
    'Could not turn on push. On iPhone, add to Home Screen first; otherwise check notification permissions and try again.',
} as const;

export const alertsOnNotice = {
  title: 'Tarrowind alerts are on',
  body: "You'll get a ping on prime solunar windows and storm warnings.",
} as const;

export function failureMessage(reason: string | undefined): string {
  switch (reason) {
    case 'denied':
    case 'unsupported':
    case 'no-key':
      return alertMessages[reason];
    default:
      return alertMessages.error;
  }
}

export function isAppleHandheld(userAgent: string): boolean {
  return /iphone|ipad|ipod/i.test(userAgent);
}
