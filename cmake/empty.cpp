// Placeholder source for a folder whose code has not arrived yet.
