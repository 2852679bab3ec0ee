import type { ComponentChildren } from 'preact';
import { clockText } from './format';
import './ui.css';
import { Reticle } from './Reticle';

export function TopBar({ nowMs, zone, children }: { nowMs: number; zone: string; children?: ComponentChildren }) {
  return (
    <header class="topbar">
      <div class="brand">
        <Reticle size={18} />
        <span class="brand-name">Tarrowind</span>
      </div>
      <div class="topbar-right">
        <span class="clock mono" aria-label="Time at the town">
          {clockText(nowMs, zone)}
        </span>
        {children}
      </div>
    </header>
  );
}
