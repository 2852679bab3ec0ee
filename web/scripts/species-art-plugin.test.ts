import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Resvg } from '@resvg/resvg-js';
import type { Plugin } from 'vite';
import { afterEach, describe, expect, it } from 'vitest';
import { speciesArt, speciesArtDir } from './species-art-plugin';

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// Every species in catalogue order except tripletail, which has no picture.
const pictured = [
  'snook', 'redfish', 'speckled-trout', 'flounder', 'tarpon', 'gag-grouper', 'mangrove-snapper',
  'sheepshead', 'jack-crevalle', 'pompano', 'black-drum', 'spanish-mackerel', 'cobia',
];

interface Emitted {
  fileName: string;
  source: Buffer;
}

function runBuild(plugin: Plugin): Emitted[] {
  const emitted: Emitted[] = [];
  const context = { emitFile: (file: Emitted) => emitted.push(file) };
  const hook = plugin.generateBundle as unknown as (this: typeof context) => void;
  hook.call(context);
  return emitted;
}

// IHDR is the first chunk: width and height are big-endian at bytes 16 and 20.
function pngSize(png: Buffer): { width: number; height: number } {
  return { width: png.readUInt32BE(16), height: png.readUInt32BE(20) };
}

describe('species art plugin', () => {
  const scratch: string[] = [];
  afterEach(() => {
    for (const dir of scratch.splice(0)) rmSync(dir, { recursive: true, force: true });
  });

  it('emits one 480-pixel-wide PNG per drawing, for every pictured species and no other', () => {
    const svgs = readdirSync(speciesArtDir).filter((file) => file.endsWith('.svg'));
    const emitted = runBuild(speciesArt());

    expect(emitted.map((file) => file.fileName).sort()).toEqual(
      svgs.map((file) => `species-art/${file.replace(/\.svg$/, '.png')}`).sort(),
    );
    expect(svgs.map((file) => file.replace(/\.svg$/, '')).sort()).toEqual([...pictured].sort());
    for (const file of emitted) {
      expect(file.source.subarray(0, 8).equals(pngSignature), file.fileName).toBe(true);
      expect(pngSize(file.source), file.fileName).toEqual({ width: 480, height: 200 });
    }
  });

  it('honours the folder and width it is given', () => {
    const dir = mkdtempSync(join(tmpdir(), 'species-art-'));
    scratch.push(dir);
    writeFileSync(join(dir, 'test-fish.svg'), '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 480 200"><path d="M10 100 H470" stroke="#fff"/></svg>');
    writeFileSync(join(dir, 'notes.txt'), 'not a drawing');

    const emitted = runBuild(speciesArt(dir, 240));
    expect(emitted.map((file) => file.fileName)).toEqual(['species-art/test-fish.png']);
    expect(pngSize(emitted[0]!.source)).toEqual({ width: 240, height: 100 });
  });

  it('fails the build naming a drawing that does not parse', () => {
    const dir = mkdtempSync(join(tmpdir(), 'species-art-'));
    scratch.push(dir);
    writeFileSync(join(dir, 'broken.svg'), '<svg xmlns="http://www.w3.org/2000/svg"><path d=');
    expect(() => runBuild(speciesArt(dir))).toThrow(/broken\.svg/);
  });

  // The pictures sit on the dark panels: a dark or black stroke (an unset colour renders black)
  // would vanish there, and an empty drawing would show nothing at all.
  it.each(pictured)('%s is drawn in light strokes on a transparent ground', (ref) => {
    const svg = readFileSync(join(speciesArtDir, `${ref}.svg`), 'utf8');
    const { pixels, width, height } = new Resvg(svg, { fitTo: { mode: 'width', value: 480 } }).render();
    let inked = 0;
    let dark = 0;
    for (let i = 0; i < pixels.length; i += 4) {
      const alpha = pixels[i + 3]!;
      if (alpha < 96) continue;
      inked += 1;
      // Pixels are premultiplied by alpha.
      const darkest = Math.min(pixels[i]!, pixels[i + 1]!, pixels[i + 2]!) * (255 / alpha);
      if (darkest < 170) dark += 1;
    }
    expect(inked).toBeGreaterThan(2000);
    expect(dark).toBe(0);
    const corners = [0, width - 1, (height - 1) * width, height * width - 1];
    for (const corner of corners) expect(pixels[corner * 4 + 3]).toBe(0);
  });
});
