import type { ComponentChildren, VNode } from 'preact';
import { render } from 'preact';
import './styles';
import { Nav } from './Nav';
import { OfflineBanner } from './OfflineBanner';
import { SwRegister } from './SwRegister';
import { UpdateCheck } from './UpdateCheck';
import { ViewportPin } from './ViewportPin';

export const skipLinkText = 'Skip to content';

// The skeleton around every screen's own content; the screen draws its own top bar inside the shell.
// The navigation comes before the content in the document so keyboard users meet it first where it
// is drawn first (the top bar of wide windows); the skip link leads past it.
export function Frame({ children, pathname }: { children?: ComponentChildren; pathname?: string }) {
  return (
    <>
      <a class="skip-link" href="#content">
        {skipLinkText}
      </a>
      <SwRegister />
      <OfflineBanner />
      <UpdateCheck />
      <ViewportPin />
      <Nav pathname={pathname} />
      <main id="content" class="shell" tabIndex={-1}>
        {children}
      </main>
    </>
  );
}

// Each screen's entry script calls this with its root component.
export function mountScreen(screen: VNode, target: Element | null = document.getElementById('app')): void {
  if (!target) return;
  render(<Frame>{screen}</Frame>, target);
}
