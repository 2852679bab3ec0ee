// The desktop update flow as the frame runs it: silent checks, manual checks from the tray.
export const updateTexts = {
  latest: 'You are on the latest version.',
  failed: 'Update check failed.',
  updating: (version: string) => `Updating to ${version}...`,
};

export const updateEveryMs = 10_800_000;
export const updateMessageMs = 4000;

export interface UpdateFacility {
  check(): Promise<{ version?: unknown } | null | undefined>;
  install(): Promise<unknown>;
  restart(): Promise<unknown>;
}

// `show(text, clearAfterMs)`; null clears the line. Results after `alive()` turns false are dropped.
export async function runUpdateCheck(
  manual: boolean,
  facility: UpdateFacility,
  show: (text: string | null, clearAfterMs?: number) => void,
  alive: () => boolean = () => true,
): Promise<void> {
  try {
    const update = await facility.check();
    if (!alive()) return;
    if (!update) {
      if (manual) show(updateTexts.latest, updateMessageMs);
      return;
    }
    show(updateTexts.updating(String(update.version ?? '')));
    await facility.install();
    if (!alive()) return;
    await facility.restart();
  } catch {
    if (!alive()) return;
    if (manual) show(updateTexts.failed, updateMessageMs);
    else show(null);
  }
}
