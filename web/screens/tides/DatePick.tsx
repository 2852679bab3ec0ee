// Any date to read: the built-in tables reach far past this year, so the picker is not held to the week.
export const LAST_PICKABLE = '2100-12-31';

export function DatePick({ value, onPick }: { value: string; onPick: (date: string) => void }) {
  return (
    <label class="date-pick small">
      <span>Any date</span>
      <input
        type="date"
        value={value}
        min="1990-01-01"
        max={LAST_PICKABLE}
        onChange={(e) => {
          const date = (e.currentTarget as HTMLInputElement).value;
          if (/^\d{4}-\d{2}-\d{2}$/.test(date)) onPick(date);
        }}
      />
    </label>
  );
}
