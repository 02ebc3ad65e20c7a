// Node has no navigator, and SDL asks it for the preferred languages.
if (typeof navigator === 'undefined') {
  globalThis.navigator = { language: 'en-US', languages: ['en-US'], userAgent: 'node' };
}
