import { ErrorBoundary } from "./shell/ErrorBoundary";
import { AppRoot } from "./shell/roots";

export function App() {
  return (
    <ErrorBoundary>
      <AppRoot />
    </ErrorBoundary>
  );
}
