// Rasterises the species line drawings (data/species-art/<ref>.svg) into the PNGs the pages load
// from "/species-art/<ref>.png". The SVGs are the source of truth; the PNGs only exist in the build.
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import type { Plugin } from 'vite';

export const speciesArtDir = resolve(__dirname, '../../data/species-art');
export const speciesArtWidthPx = 480;

interface SpeciesPicture {
  ref: string;
  png: Buffer;
}

// Every drawing in the folder, in file-name order. A drawing that does not parse stops the build:
// a species card silently losing its picture is worse than a failed build.
function renderSpeciesArt(dir: string, widthPx: number): SpeciesPicture[] {
  const files = readdirSync(dir)
    .filter((file) => file.endsWith('.svg'))
    .sort();
  return files.map((file) => renderOne(dir, file.slice(0, -'.svg'.length), widthPx));
}

function renderOne(dir: string, ref: string, widthPx: number): SpeciesPicture {
  try {
    const svg = readFileSync(join(dir, `${ref}.svg`), 'utf8');
    const rendered = new Resvg(svg, { fitTo: { mode: 'width', value: widthPx } }).render();
    return { ref, png: rendered.asPng() };
  } catch (error) {
    throw new Error(`species art ${ref}.svg: ${error instanceof Error ? error.message : String(error)}`);
  }
}

export function speciesArt(dir: string = speciesArtDir, widthPx: number = speciesArtWidthPx): Plugin {
  return {
    name: 'tarrowind-species-art',
    // The dev server renders on request so an edited drawing shows on reload.
    configureServer(server) {
      server.middlewares.use('/species-art', (req, res, next) => {
        const ref = /^\/([a-z0-9-]+)\.png$/.exec(req.url ?? '')?.[1];
        if (!ref || !existsSync(join(dir, `${ref}.svg`))) return next();
        res.setHeader('Content-Type', 'image/png');
        res.end(renderOne(dir, ref, widthPx).png);
      });
    },
    generateBundle() {
      for (const picture of renderSpeciesArt(dir, widthPx)) {
        this.emitFile({ type: 'asset', fileName: `species-art/${picture.ref}.png`, source: picture.png });
      }
    },
  };
}
