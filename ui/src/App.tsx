export function App() {
  return (
    <main className="flex h-screen items-center justify-center" data-testid="app-root">
      <h1 className="text-2xl">ورقیل</h1>
    </main>
  );
}
