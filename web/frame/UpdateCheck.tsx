export function UpdateCheck() {
  return null;
}
