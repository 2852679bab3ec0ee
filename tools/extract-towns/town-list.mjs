// The fixed town list (slugs in coast order), the 67 Florida county names and the name rules that
// the extraction and its self-check share. Positions and counties are not here: they come from the
// data packages at extraction time.

export const COAST_GROUPS = [
  ["panhandle", [
    "perdido-key", "pensacola", "pensacola-beach", "gulf-breeze", "navarre", "fort-walton-beach",
    "destin", "santa-rosa-beach", "panama-city-beach", "panama-city", "mexico-beach", "port-st-joe",
    "cape-san-blas", "apalachicola", "eastpoint", "st-george-island", "carrabelle", "alligator-point",
    "panacea", "shell-point", "st-marks",
  ]],
  ["big-bend", [
    "keaton-beach", "steinhatchee", "horseshoe-beach", "suwannee", "cedar-key", "yankeetown",
    "crystal-river", "homosassa", "hernando-beach", "hudson", "port-richey", "new-port-richey",
  ]],
  ["tampa-bay", [
    "tarpon-springs", "dunedin", "clearwater", "indian-rocks-beach", "madeira-beach",
    "treasure-island", "st-pete-beach", "tierra-verde", "gulfport", "st-petersburg", "tampa",
    "apollo-beach", "ruskin", "palmetto", "anna-maria", "holmes-beach", "bradenton-beach", "cortez",
    "bradenton",
  ]],
  ["southwest", [
    "longboat-key", "sarasota", "siesta-key", "osprey", "nokomis", "venice", "englewood", "placida",
    "boca-grande", "port-charlotte", "punta-gorda", "bokeelia", "matlacha", "st-james-city",
    "cape-coral", "fort-myers", "sanibel", "captiva", "fort-myers-beach", "bonita-springs", "naples",
    "marco-island", "goodland", "everglades-city", "chokoloskee", "flamingo",
  ]],
  ["keys", ["key-largo", "tavernier", "islamorada", "marathon", "big-pine-key", "key-west"]],
  ["atlantic", [
    "homestead", "kendall", "key-biscayne", "miami", "miami-beach", "hollywood", "sunrise",
    "coral-springs", "margate", "fort-lauderdale", "pompano-beach", "deerfield-beach", "boca-raton",
    "delray-beach", "boynton-beach", "lake-worth-beach", "palm-beach", "jupiter", "stuart",
    "jensen-beach", "fort-pierce", "vero-beach", "sebastian", "melbourne", "cocoa-beach",
    "cape-canaveral", "oak-hill", "titusville", "new-smyrna-beach", "ponce-inlet", "daytona-beach",
    "flagler-beach", "st-augustine", "ponte-vedra-beach", "jacksonville-beach", "mayport",
    "jacksonville", "fernandina-beach",
  ]],
];

// Town count per coast group, checked independently of the list above.
export const COAST_COUNTS = {
  panhandle: 21, "big-bend": 12, "tampa-bay": 19, southwest: 26, keys: 6, atlantic: 38,
};

// Lagoon towns with no tide to plan on.
export const TIDELESS = new Set(["oak-hill", "titusville"]);

// All 67 Florida counties, spelled as the program's county table spells them.
export const COUNTIES = [
  "Escambia", "Santa Rosa", "Okaloosa", "Walton", "Bay", "Gulf", "Franklin", "Wakulla", "Jefferson",
  "Taylor", "Dixie", "Levy", "Citrus", "Hernando", "Pasco", "Pinellas", "Hillsborough", "Manatee",
  "Sarasota", "Charlotte", "Lee", "Collier",
  "Monroe",
  "Nassau", "Duval", "St. Johns", "Flagler", "Volusia", "Brevard", "Indian River", "St. Lucie",
  "Martin", "Palm Beach", "Broward", "Miami-Dade",
  "Alachua", "Baker", "Bradford", "Calhoun", "Clay", "Columbia", "DeSoto", "Gadsden", "Gilchrist",
  "Glades", "Hamilton", "Hardee", "Hendry", "Highlands", "Holmes", "Jackson", "Lafayette", "Lake",
  "Leon", "Liberty", "Madison", "Marion", "Okeechobee", "Orange", "Osceola", "Polk", "Putnam",
  "Seminole", "Sumter", "Suwannee", "Union", "Washington",
];

// Every town in list order with its coast group.
export function townList() {
  return COAST_GROUPS.flatMap(([coast, slugs]) => slugs.map((slug) => ({ slug, coast })));
}

// "port-st-joe" -> "Port St. Joe": the slug's words in title case, "st" written "St.".
export function displayName(slug) {
  return slug
    .split("-")
    .map((word) => (word === "st" ? "St." : word[0].toUpperCase() + word.slice(1)))
    .join(" ");
}

// Key for comparing place names across sources: case, accents, punctuation and hyphens ignored,
// "Saint" read as "St" and "Fort" as "Ft", so "Saint Pete Beach" meets "St. Pete Beach".
export function nameKey(name) {
  return name
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .replace(/[-_/]/g, " ")
    .replace(/[^a-z0-9 ]/g, "")
    .replace(/\bsaint\b/g, "st")
    .replace(/\bfort\b/g, "ft")
    .replace(/\s+/g, " ")
    .trim();
}

// The table's spelling for a county name from any source ("Saint Johns County" -> "St. Johns"),
// or undefined when the name is not one of the 67.
export function tableCounty(name) {
  const key = nameKey(name.replace(/\s+County$/i, ""));
  return COUNTIES.find((county) => nameKey(county) === key);
}
