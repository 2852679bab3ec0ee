/// <reference types="vitest/config" />
import { readdirSync, readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { defineConfig, type Plugin } from 'vite';
import { headTags } from './frame/head';

// One HTML document per route, each at the top of web/: "/" is index.html, "/find" is find.html.
const pages: Record<string, string> = Object.fromEntries(
  readdirSync(__dirname)
    .filter((file) => file.endsWith('.html'))
    .map((file) => [file.slice(0, -'.html'.length), file]),
);

// Every document gets the shared head, so the pages themselves only carry their title and entry script.
function sharedHead(): Plugin {
  return {
    name: 'tarrowind-shared-head',
    transformIndexHtml: {
      order: 'pre',
      handler: (html) => ({
        html: html.includes('<html lang=') ? html : html.replace('<html', '<html lang="en"'),
        tags: headTags.map((entry) => ({ tag: entry.tag, attrs: entry.attrs, injectTo: 'head-prepend' as const })),
      }),
    },
  };
}

// The fonts are under the SIL Open Font License, which travels with every copy of them.
function fontLicences(): Plugin {
  return {
    name: 'tarrowind-font-licences',
    apply: 'build',
    generateBundle() {
      for (const face of ['ibm-plex-sans', 'ibm-plex-mono']) {
        this.emitFile({
          type: 'asset',
          fileName: `licenses/${face}.txt`,
          source: readFileSync(resolve(__dirname, 'node_modules/@fontsource', face, 'LICENSE')),
        });
      }
    },
  };
}

export default defineConfig({
  root: __dirname,
  publicDir: 'public',
  plugins: [sharedHead(), fontLicences()],
  esbuild: { jsx: 'automatic', jsxImportSource: 'preact' },
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    target: 'es2022',
    rollupOptions: {
      input: {
        ...Object.fromEntries(Object.entries(pages).map(([name, file]) => [name, resolve(__dirname, file)])),
        // The offline worker must sit at the site root under a fixed name.
        sw: resolve(__dirname, 'sw.ts'),
      },
      output: {
        entryFileNames: (chunk) => (chunk.name === 'sw' ? 'sw.js' : 'assets/[name]-[hash].js'),
      },
    },
  },
  server: { host: '127.0.0.1', proxy: { '/engine': 'http://127.0.0.1:8787', '/api': 'http://127.0.0.1:8787' } },
  preview: { host: '127.0.0.1' },
  test: {
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules/**', 'dist/**', 'e2e/**'],
    environment: 'node',
  },
});
