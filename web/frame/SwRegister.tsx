export function SwRegister() {
  return null;
}
