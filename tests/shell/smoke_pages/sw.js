// Synthetic offline worker for the smoke test: registering it must fail on the private scheme.
