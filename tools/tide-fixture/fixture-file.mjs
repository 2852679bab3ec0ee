// Writes a fixture document: pretty at the top, one record per line under "stations", so a
// regenerated file diffs line by line.

import { mkdirSync, writeFileSync } from "node:fs";
import { dirname } from "node:path";

export function renderFixture(doc) {
  const head = { ...doc, stations: undefined };
  const lines = JSON.stringify(head, null, 2).split("\n");
  lines.pop();  // the closing brace
  lines[lines.length - 1] += ",";
  lines.push('  "stations": {');
  const ids = Object.keys(doc.stations);
  ids.forEach((id, i) => {
    lines.push(`    ${JSON.stringify(id)}: [`);
    const rows = doc.stations[id].map((r) => `      ${JSON.stringify(r)}`);
    lines.push(rows.join(",\n"));
    lines.push(i + 1 < ids.length ? "    ]," : "    ]");
  });
  lines.push("  }", "}");
  return lines.join("\n") + "\n";
}

export function writeFixture(file, doc) {
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, renderFixture(doc));
  console.log(`wrote ${file}`);
}
