// Every screen's route and the name it goes by, for the pages that stand in until a screen is built.
export const screenNames: Readonly<Record<string, string>> = {
  '/': 'Today',
  '/find': 'Find',
  '/spot': 'Spot',
  '/forecast': 'Forecast',
  '/planner': 'Planner',
  '/tides': 'Tides',
  '/compare': 'Compare',
  '/species': 'Species',
  '/season': 'Season',
  '/guides': 'Guides',
  '/log': 'Log',
  '/journal': 'Journal',
  '/logbook': 'Logbook',
  '/regulations': 'Regulations',
  '/ramps': 'Ramps',
  '/more': 'More',
  '/pair': 'Pair',
  '/welcome': 'Welcome',
  '/license': 'My Licenses',
  '/get': 'Get the app',
  '/help': 'Help and reference',
  '/admin': 'Regulations review',
};

export const notYetText = 'This screen is not available yet.';

