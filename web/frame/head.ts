// The document head every screen shares; the build injects it into each HTML entry.
export interface HeadTag {
  tag: 'meta' | 'link';
  attrs: Record<string, string>;
}

export const documentTitle = 'Tarrowind';
export const notFoundTitle = '404: This page could not be found.';

export const headTags: HeadTag[] = [
  { tag: 'meta', attrs: { charset: 'utf-8' } },
  {
    tag: 'meta',
    attrs: {
      name: 'viewport',
      // No cap on zoom: low-vision users must be able to enlarge the numbers.
      content: 'width=device-width, initial-scale=1, viewport-fit=cover, interactive-widget=overlays-content',
    },
  },
  { tag: 'meta', attrs: { name: 'description', content: 'Tactical saltwater fishing intelligence' } },
  { tag: 'meta', attrs: { name: 'theme-color', content: '#08090a' } },
  { tag: 'meta', attrs: { name: 'mobile-web-app-capable', content: 'yes' } },
  { tag: 'meta', attrs: { name: 'apple-mobile-web-app-capable', content: 'yes' } },
  { tag: 'meta', attrs: { name: 'apple-mobile-web-app-title', content: 'Tarrowind' } },
  { tag: 'meta', attrs: { name: 'apple-mobile-web-app-status-bar-style', content: 'black-translucent' } },
  { tag: 'link', attrs: { rel: 'manifest', href: '/manifest.webmanifest' } },
  { tag: 'link', attrs: { rel: 'icon', href: '/icon.svg', type: 'image/svg+xml' } },
  { tag: 'link', attrs: { rel: 'shortcut icon', href: '/icon.svg' } },
  { tag: 'link', attrs: { rel: 'icon', href: '/icon-192.png', sizes: '192x192', type: 'image/png' } },
  { tag: 'link', attrs: { rel: 'icon', href: '/icon-512.png', sizes: '512x512', type: 'image/png' } },
  { tag: 'link', attrs: { rel: 'apple-touch-icon', href: '/apple-touch-icon.png', sizes: '180x180' } },
];
