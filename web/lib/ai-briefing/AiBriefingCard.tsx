import { useEffect, useState } from 'preact/hooks';
import './ai-card.css';
import { saveSecretKey } from './secret-store';
import {
  aiTexts,
  browserBriefingDeps,
  cachedNarrative,
  generateBriefing,
  type AiFacts,
  type BriefingPlace,
} from './briefing';

export interface AiBriefingCardProps {
  facts: AiFacts;
  signature: string;
  place: BriefingPlace;
}

// Place it keyed by town so a new town starts an empty card.
export function AiBriefingCard({ facts, signature, place }: AiBriefingCardProps) {
  const [narrative, setNarrative] = useState<string | undefined>(() => cachedNarrative(signature));
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | undefined>();
  const [keyForm, setKeyForm] = useState(false);
  const [keyField, setKeyField] = useState('');

  useEffect(() => {
    setNarrative(cachedNarrative(signature));
  }, [signature]);

  const generate = async () => {
    setBusy(true);
    setError(undefined);
    try {
      const outcome = await generateBriefing(facts, signature, browserBriefingDeps(), place);
      if (outcome.narrative !== undefined) setNarrative(outcome.narrative);
      if (outcome.error !== undefined) setError(outcome.error);
      if (outcome.showKeyForm !== undefined) setKeyForm(outcome.showKeyForm);
    } catch {
      setError(aiTexts.unreachable);
    } finally {
      setBusy(false);
    }
  };

  const saveKey = async () => {
    const key = keyField.trim();
    if (!key) return;
    setKeyField('');
    await saveSecretKey(key);
    await generate();
  };

  return (
    <section class="card ai-card">
      <header class="ai-card-head">
        <h2 class="ai-card-title">{aiTexts.title}</h2>
        <span class="ai-badge">{aiTexts.badge}</span>
      </header>
      <button type="button" class="ai-button" disabled={busy} onClick={generate}>
        {busy ? aiTexts.busy : narrative ? aiTexts.regenerate : aiTexts.generate}
      </button>
      {narrative && <p class="ai-narrative">{narrative}</p>}
      {error && (
        <div class="ai-error" role="alert">
          {error}
        </div>
      )}
      {keyForm && (
        <form
          class="ai-key-form"
          onSubmit={(event) => {
            event.preventDefault();
            void saveKey();
          }}
        >
          <input
            type="password"
            autoComplete="off"
            spellcheck={false}
            placeholder={aiTexts.keyPlaceholder}
            value={keyField}
            onInput={(event) => setKeyField((event.target as HTMLInputElement).value)}
          />
          <button type="submit" class="ai-button" disabled={busy}>
            {aiTexts.saveKey}
          </button>
        </form>
      )}
      <p class="ai-note">{aiTexts.note}</p>
    </section>
  );
}
