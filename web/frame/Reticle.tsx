// The program's reticle mark, drawn in the accent colours at any size.
export function Reticle({ size }: { size: number }) {
  return (
    <svg class="reticle" width={size} height={size} viewBox="0 0 24 24" aria-hidden="true">
      <circle cx="12" cy="12" r="6.5" class="reticle-ring" />
      <circle cx="12" cy="12" r="3" class="reticle-inner" />
      <path d="M12 2v4.5M12 17.5V22M2 12h4.5M17.5 12H22" class="reticle-ring" />
      <circle cx="12" cy="12" r="0.9" class="reticle-dot" />
    </svg>
  );
}
