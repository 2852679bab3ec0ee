import { describe, expect, it } from 'vitest';
import { pinVariables } from './ViewportPin';

describe('viewport pin', () => {
  it.each([
    [{ clientHeight: 800, offsetTop: 100, height: 400, width: 300, scale: 2 }, { '--vv-bottom': '300px', '--vv-top': '100px', '--vv-height': '400px', '--vv-width': '300px' }],
    [{ clientHeight: 800, offsetTop: 340.2, height: 399.7, width: 195.5, scale: 2 }, { '--vv-bottom': '60px', '--vv-top': '340px', '--vv-height': '400px', '--vv-width': '196px' }],
    [{ clientHeight: 800, offsetTop: 341, height: 400, width: 300, scale: 2 }, null], // gap 59
    [{ clientHeight: 800, offsetTop: 0, height: 400, width: 300, scale: 1.02 }, null], // barely zoomed
    [{ clientHeight: 800, offsetTop: 500, height: 400, width: 300, scale: 1.5 }, { '--vv-bottom': '-100px', '--vv-top': '500px', '--vv-height': '400px', '--vv-width': '300px' }],
  ])('%j pins %j', (view, expected) => {
    expect(pinVariables(view)).toEqual(expected);
  });
});
