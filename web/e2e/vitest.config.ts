import { defineConfig } from 'vitest/config';

// The end-to-end files drive a real browser against a running server; run them one file at a time.
export default defineConfig({
  root: __dirname,
  test: {
    include: ['**/*.e2e.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
