import type { ComponentChildren, VNode } from 'preact';
import { render } from 'preact';
import './styles';
import { Nav } from './Nav';
import { OfflineBanner } from './OfflineBanner';
import { SwRegister } from './SwRegister';
import { UpdateCheck } from './UpdateCheck';
import { ViewportPin } from './ViewportPin';

// The skeleton around every screen's own content; the screen draws its own top bar inside the shell.
export function Frame({ children, pathname }: { children?: ComponentChildren; pathname?: string }) {
  return (
    <>
      <SwRegister />
      <OfflineBanner />
      <UpdateCheck />
      <ViewportPin />
      <div class="shell">{children}</div>
      <Nav pathname={pathname} />
    </>
  );
}

// Each screen's entry script calls this with its root component.
export function mountScreen(screen: VNode, target: Element | null = document.getElementById('app')): void {
  if (!target) return;
  render(<Frame>{screen}</Frame>, target);
}
