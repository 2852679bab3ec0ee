import { useEffect } from 'preact/hooks';

export interface ViewportGeometry {
  clientHeight: number;
  offsetTop: number;
  height: number;
  width: number;
  scale: number;
}

export type PinVariables = { '--vv-bottom': string; '--vv-top': string; '--vv-height': string; '--vv-width': string };

const names = ['--vv-bottom', '--vv-top', '--vv-height', '--vv-width'] as const;

// Null when the page is not zoomed enough to matter (the variables are then removed).
export function pinVariables(view: ViewportGeometry): PinVariables | null {
  const gap = view.clientHeight - (view.offsetTop + view.height);
  if (view.scale <= 1.02 || Math.abs(gap) < 60) return null;
  const px = (value: number) => `${Math.round(value)}px`;
  return {
    '--vv-bottom': px(gap),
    '--vv-top': px(view.offsetTop),
    '--vv-height': px(view.height),
    '--vv-width': px(view.width),
  };
}

// Keeps the bottom bar in the visible area when the user has zoomed the page.
export function ViewportPin() {
  useEffect(() => {
    const viewport = window.visualViewport;
    if (!viewport) return;
    const root = document.documentElement;
    const apply = () => {
      const vars = pinVariables({
        clientHeight: root.clientHeight,
        offsetTop: viewport.offsetTop,
        height: viewport.height,
        width: viewport.width,
        scale: viewport.scale,
      });
      for (const name of names) {
        if (vars) root.style.setProperty(name, vars[name]);
        else root.style.removeProperty(name);
      }
    };
    viewport.addEventListener('resize', apply);
    viewport.addEventListener('scroll', apply);
    window.addEventListener('resize', apply);
    window.addEventListener('orientationchange', apply);
    apply();
    return () => {
      viewport.removeEventListener('resize', apply);
      viewport.removeEventListener('scroll', apply);
      window.removeEventListener('resize', apply);
      window.removeEventListener('orientationchange', apply);
    };
  }, []);
  return null;
}
