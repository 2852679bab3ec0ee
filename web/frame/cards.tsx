// The card, badge and star pieces every screen lays its answers out with.
import type { ComponentChildren } from 'preact';
import { stars } from './format';
import './ui.css';

export type Level = 'high' | 'medium' | 'low';

export function Card({ title, children, class: cls }: { title?: string; children: ComponentChildren; class?: string }) {
  return (
    <section class={`card${cls ? ` ${cls}` : ''}`}>
      {title && <h2 class="card-title">{title}</h2>}
      {children}
    </section>
  );
}

export function Badge({ level, children }: { level: Level; children: ComponentChildren }) {
  return <span class={`badge ${level}`}>{children}</span>;
}

/** Five stars, `score` of them filled; `label` overrides the spoken "{score} of 5". */
export function Stars({ score, label }: { score: number; label?: string }) {
  return (
    <span class="stars" role="img" aria-label={label ?? `${score} of 5`}>
      {stars(score).map((on, i) => (
        <span key={i} class={on ? 'star-on' : 'star-off'} aria-hidden="true">
          ★
        </span>
      ))}
    </span>
  );
}
